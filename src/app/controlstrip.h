#pragma once

#include <QFrame>
#include <vector>

class QLabel;
class QPushButton;

// `Picture8`: DJ MIX, VOL-, VOL+, HELP, EXIT and the message label `Label13`.
class ControlStrip : public QFrame
{
    Q_OBJECT
public:
    enum class Button { Command42, Command34, Command35, Command17, Command4 };

    explicit ControlStrip(QWidget *parent = nullptr);
    QPushButton *button(Button which) const { return buttons_[size_t(which)]; }
    QLabel *message() const { return message_; }

private:
    std::vector<QPushButton *> buttons_;
    QLabel *message_;
};
