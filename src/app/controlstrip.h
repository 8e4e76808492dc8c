#pragma once

#include <QFrame>

// `Picture8`: DJ MIX, VOL-, VOL+, HELP, EXIT, the message label `Label13` and the hidden
// text holders that several features share.
class ControlStrip : public QFrame
{
    Q_OBJECT
public:
    explicit ControlStrip(QWidget *parent = nullptr);
};
