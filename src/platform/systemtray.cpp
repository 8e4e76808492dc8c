/*
 * Creates the tray icon once, on the first add() made while the desktop has a notification area.
 */
#include "platform/systemtray.h"

#include "platform/programicon.h"

#include <QSystemTrayIcon>

SystemTray::SystemTray() = default;
SystemTray::~SystemTray() = default;

void SystemTray::add()
{
    // A repeated call does nothing, and a call made without a tray leaves icon_ null so a later
    // call may try again.
    if (icon_ || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    icon_ = std::make_unique<QSystemTrayIcon>(programIcon());
    icon_->setToolTip(QStringLiteral("Vantrel"));
    icon_->show();
}
