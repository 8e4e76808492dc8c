#pragma once

#include <QFrame>
#include <vector>

// `Frame3`: the fifteen transport buttons in two rows.
class QPushButton;

class TransportPanel : public QFrame
{
    Q_OBJECT
public:
    // Top row, then bottom row, left to right.
    enum class Button {
        Command30, Command31, Command41, Command18, Command32, Command29,
        Command12, Command21, Command22, Command23, Command24, Command25, Command26, Command27, Command28,
    };

    explicit TransportPanel(QWidget *parent = nullptr);
    QPushButton *button(Button which) const { return buttons_[size_t(which)]; }

private:
    std::vector<QPushButton *> buttons_;
};
