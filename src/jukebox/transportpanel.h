#pragma once

#include <QFrame>

class QPushButton;

// `Frame3`: the fifteen transport buttons in two rows.
class TransportPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TransportPanel(QWidget *parent = nullptr);
    QPushButton *button(const char *name) const;
};
