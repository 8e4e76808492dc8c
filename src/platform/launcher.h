#pragma once

#include <QString>
#include <QStringList>

// Outside programs the user asks for (the desktop's mixer, a disc burner).
class Launcher
{
public:
    enum class Window { Normal, Minimised };
    virtual ~Launcher() = default;
    // The full path of `program` on the PATH; empty when it is not there.
    virtual QString findOnPath(const QString &program) const = 0;
    virtual bool isExecutable(const QString &path) const = 0;
    // Starts without waiting; false when it could not be started.
    virtual bool start(const QString &program, const QStringList &arguments, Window window) = 0;
};
