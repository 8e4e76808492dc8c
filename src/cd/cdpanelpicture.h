#pragma once

#include <QWidget>

// `imgMain`: the CD panel's background, drawn at whatever size the panel is shown: a dark
// instrument plate with a bezel, a disc at its left end and the panel's legend.
class CdPanelPicture : public QWidget
{
    Q_OBJECT
public:
    explicit CdPanelPicture(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
