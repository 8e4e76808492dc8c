#pragma once

#include <QWidget>

// `Picture2`: the mini window's background picture, drawn in code, which holds the
// read-outs and the album-art picture. A click emits clicked().
class MiniBackground : public QWidget
{
    Q_OBJECT
public:
    explicit MiniBackground(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
