#pragma once

#include "platform/tray.h"

#include <memory>

class QSystemTrayIcon;

// The notification-area entry: the program's icon with the tip "Vantrel". A desktop
// without a notification area simply gets none.
class SystemTray : public Tray
{
public:
    SystemTray();
    ~SystemTray() override;
    void add() override;

private:
    std::unique_ptr<QSystemTrayIcon> icon_; // null until shown
};
