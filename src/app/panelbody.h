#pragma once

#include <QColor>
#include <QWidget>

// The flat inside of a dashboard panel, as an opaque widget stacked just under the panel.
// A panel's rounded corners let the dashboard show through, so whenever a read-out on the
// panel changes Qt paints every control beneath it first (the time circuits' rows lie
// under the jukebox panels); below an opaque widget it paints nothing. The body fills the
// colour the panel's background has there, inset from its edges by the corners' radius,
// and follows the panel's place, size, stacking and visibility.
class PanelBody : public QWidget
{
    Q_OBJECT
public:
    PanelBody(QWidget *panel, const QColor &colour, int insetPx);

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow();

    QWidget *panel_;
    QColor colour_;
    int inset_;
};
