#pragma once

#include <QRect>
#include <QWidget>

// `Picture2`: the mini window's background picture, drawn in code, which holds the
// read-outs and the album-art picture. A click emits clicked().
class MiniBackground : public QWidget
{
    Q_OBJECT
public:
    // The three small read-outs in the black window (twips): elapsed, total, volume. Wide
    // enough for "/00:00" and "100 %" in the display font at 9 points, which the first
    // design's 500-twip boxes were not.
    struct Readout
    {
        const char *name;    // the label's
        const char *caption; // engraved above it
        QRect twips;
    };
    static const Readout kReadouts[3];

    explicit MiniBackground(QWidget *parent = nullptr);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};
