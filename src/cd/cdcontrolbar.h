#pragma once

#include "cd/cdbutton.h"

#include <QWidget>

class CdBarButton;

// `MMControl1`: the CD control bar, its nine buttons side by side in the classic order.
// Record stays disabled: an audio CD cannot be recorded.
class CdControlBar : public QWidget
{
    Q_OBJECT
public:
    explicit CdControlBar(QWidget *parent = nullptr);

Q_SIGNALS:
    void pressed(CdButton button);
};
