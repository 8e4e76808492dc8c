#pragma once

#include <QImage>
#include <QWidget>

// A picture stretched to the box (`Image4` on the dashboard, `Image1` on the mini window).
// Until it is given one it shows its default picture, a record drawn in code. A click
// emits clicked().
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    void setPicture(const QImage &picture, const QString &fileName = {});
    const QImage &picture() const { return picture_; }

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage picture_;
};
