#include "platform/bitness.h"

#include <QSysInfo>

QString bitnessText()
{
    // The running kernel's architecture ("x86_64", "arm64", "i386", ...), not the build's.
    return QSysInfo::currentCpuArchitecture().contains(QLatin1String("64"))
               ? QStringLiteral("64")
               : QStringLiteral("32");
}
