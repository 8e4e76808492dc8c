#pragma once

#include <QImage>
#include <QWidget>

// Shows a deck's finished spectrum frame, scaled to the strip's place on the panel.
class SpectrumStripWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SpectrumStripWidget(QWidget *parent = nullptr);
    void setFrame(const QImage &frame);
    const QImage &frame() const { return frame_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage frame_;
};
