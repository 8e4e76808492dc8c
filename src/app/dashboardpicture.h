#pragma once

#include <QPixmap>
#include <QWidget>

// `Picture1`: the time-machine dashboard behind every panel, drawn in code in design
// twips and cached at the size it is shown.
class DashboardPicture : public QWidget
{
    Q_OBJECT
public:
    explicit DashboardPicture(QWidget *parent = nullptr);

    // The artwork at any pixel size (the design surface scaled to it).
    static QImage render(const QSize &size);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap cache_;
};
