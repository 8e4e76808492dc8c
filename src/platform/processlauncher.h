#pragma once

#include "platform/launcher.h"

// Starts programs with QProcess::startDetached; they outlive the jukebox.
class ProcessLauncher : public Launcher
{
public:
    QString findOnPath(const QString &program) const override;
    bool isExecutable(const QString &path) const override;
    bool start(const QString &program, const QStringList &arguments, Window window) override;
};
