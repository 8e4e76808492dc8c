#pragma once

#include <QWidget>

// `Picture14`: a strip of warning stripes and vents under the now-playing strip.
class DecorativeStrip : public QWidget
{
    Q_OBJECT
public:
    explicit DecorativeStrip(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
