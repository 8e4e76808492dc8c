/*
 * Gives a dashboard container an accessible interface that drops covered children. The base
 * children are filtered through covered() into one list, and childCount, child and indexOfChild
 * all use that same list, so their indices always agree. state() marks the container itself
 * invisible and offscreen while it lies under a cover. covered() answers false for anything that
 * is not a widget or whose window has no CoveredPanels.
 */
#include "app/coveredaccessible.h"

#include "app/coveredpanels.h"

#include <QWidget>

namespace {

bool covered(const QAccessibleInterface *iface)
{
    const QObject *object = iface ? iface->object() : nullptr;
    if (!object || !object->isWidgetType())
        return false;
    const auto *widget = static_cast<const QWidget *>(object);
    const CoveredPanels *panels = CoveredPanels::of(widget);
    return panels && panels->isCovered(widget);
}

} // namespace

CoveredAccessible::CoveredAccessible(QWidget *widget) : QAccessibleWidget(widget) {}

QAccessible::State CoveredAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    if (covered(this)) {
        s.invisible = true;
        s.offscreen = true;
    }
    return s;
}

QList<QAccessibleInterface *> CoveredAccessible::offered() const
{
    QList<QAccessibleInterface *> out;
    const int all = QAccessibleWidget::childCount();
    for (int i = 0; i < all; ++i) {
        QAccessibleInterface *c = QAccessibleWidget::child(i);
        if (c && !covered(c))
            out << c;
    }
    return out;
}

// The filtered list is rebuilt on every call, so a cover shown or hidden in between is seen at
// once.
int CoveredAccessible::childCount() const { return int(offered().size()); }

// value() gives null for an index outside the filtered list.
QAccessibleInterface *CoveredAccessible::child(int index) const { return offered().value(index); }

int CoveredAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return int(offered().indexOf(const_cast<QAccessibleInterface *>(child)));
}
