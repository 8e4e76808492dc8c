#pragma once

#include <QFrame>

// `Frame3`: the fifteen transport buttons in two rows.
class TransportPanel : public QFrame
{
    Q_OBJECT
public:
    explicit TransportPanel(QWidget *parent = nullptr);
};
