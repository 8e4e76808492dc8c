/*
 * Keeps an opaque filler widget matched to a panel by filtering the panel's events and copying its
 * geometry, stacking and visibility in follow().
 */
#include "app/panelbody.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

// The body is made a sibling of the panel, not its child, so it can be stacked beneath it.
PanelBody::PanelBody(QWidget *panel, const QColor &colour, int insetPx)
    : QWidget(panel->parentWidget()), panel_(panel), colour_(colour), inset_(insetPx)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Never in the way of the pointer or the keys.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    follow();
    panel->installEventFilter(this);
}

void PanelBody::paintEvent(QPaintEvent *event) { QPainter(this).fillRect(event->rect(), colour_); }

bool PanelBody::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == panel_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::ShowToParent:
        case QEvent::HideToParent:
        case QEvent::ZOrderChange:
            follow();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PanelBody::follow()
{
    // For example, a 200×100 panel at (10,10) with an inset of 6 gets a 188×88 body at (16,16).
    setGeometry(panel_->geometry().adjusted(inset_, inset_, -inset_, -inset_));
    stackUnder(panel_);
    setVisible(panel_->isVisibleTo(parentWidget()));
}
