#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// What `pactl` prints for `arguments` against the test script's sound server, trimmed.
inline QString pactl(const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral("pactl"), arguments);
    p.waitForFinished(10000);
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}
