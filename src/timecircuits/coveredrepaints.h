#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

// Holds back a widget's repaints while an opaque sibling stacked above it covers it
// whole (the colon lamps blink under the jukebox panels): anything it drew there would
// show nowhere, yet cost a repaint and a round trip to the display once a second. Its
// state, visibility included, changes as always; it is repainted the moment it comes out
// from under its cover (the cover hides, moves, shrinks or goes beneath it, or it moves).
class CoveredRepaints : public QObject
{
    Q_OBJECT
public:
    explicit CoveredRepaints(QWidget *widget);

    // Called before the widget's look changes.
    void check();
    bool holding() const { return held_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *findCover() const;
    void release();

    QWidget *widget_;
    bool held_ = false;
    QPointer<QWidget> cover_;
};
