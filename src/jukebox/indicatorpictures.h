#pragma once

#include <QPixmap>

enum class ModeIndicator { Continuous, Shuffle };
enum class BalanceEnd { Left, Right };

// Small pictures of the now-playing strip, drawn in code.
QPixmap modeIndicatorPicture(ModeIndicator which); // 60 x 24 px
QPixmap balanceEndPicture(BalanceEnd which);       // 16 x 16 px
