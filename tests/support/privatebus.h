#pragma once

#include <QProcess>
#include <QString>

// A private session bus for one test alone; the user's own bus is never touched.
class PrivateBus
{
public:
    ~PrivateBus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }
    // The bus's address; empty when dbus-daemon cannot be started.
    QString start()
    {
        daemon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                      QStringLiteral("--print-address")});
        if (!daemon_.waitForStarted())
            return {};
        while (!daemon_.canReadLine())
            if (!daemon_.waitForReadyRead(10000))
                return {};
        return QString::fromUtf8(daemon_.readLine().trimmed());
    }

private:
    QProcess daemon_;
};
