/*
 * Stops a widget from repainting while an opaque sibling above it covers it completely. check
 * finds such a cover, switches off the widget's updates and filters events on both widgets. When
 * the widget or its cover moves, resizes, hides or is restacked, the filter looks for the cover
 * again and releases the hold if it changed. Releasing turns updates back on.
 */
#include "timecircuits/coveredrepaints.h"

#include <QEvent>
#include <QRegion>
#include <QWidget>

// Parented to the watched widget, so it is destroyed along with it.
CoveredRepaints::CoveredRepaints(QWidget *widget) : QObject(widget), widget_(widget) {}

void CoveredRepaints::check()
{
    QWidget *cover = findCover();
    // Already held under the same cover, so there is nothing to redo.
    if (held_ && cover == cover_)
        return;
    release();
    if (!cover)
        return;
    held_ = true;
    cover_ = cover;
    cover->installEventFilter(this);
    widget_->installEventFilter(this);
    widget_->setUpdatesEnabled(false);
}

QWidget *CoveredRepaints::findCover() const
{
    QWidget *parent = widget_->parentWidget();
    if (!parent)
        return nullptr;
    const QObjectList &stack = parent->children(); // lowest first
    // Only siblings after the widget in the child list, which are stacked above it, are tested; if
    // the widget is not found, indexOf gives -1, i starts at 0 and the loop does not run.
    for (qsizetype i = stack.indexOf(widget_) + 1; i > 0 && i < stack.size(); ++i) {
        auto *w = qobject_cast<QWidget *>(stack.at(i));
        if (w && !w->isWindow() && w->isVisibleTo(parent) && w->testAttribute(Qt::WA_OpaquePaintEvent)
            && w->mask().isEmpty() && w->geometry().contains(widget_->geometry()))
            return w;
    }
    return nullptr;
}

void CoveredRepaints::release()
{
    if (!held_)
        return;
    held_ = false;
    if (cover_)
        cover_->removeEventFilter(this);
    widget_->removeEventFilter(this);
    cover_ = nullptr;
    widget_->setUpdatesEnabled(true); // repaints it as it is now
}

bool CoveredRepaints::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::HideToParent:
    case QEvent::ZOrderChange:
        // This only releases the hold; a different cover is picked up on the next call to check.
        if (held_ && findCover() != cover_)
            release();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
