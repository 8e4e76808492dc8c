#include "app/coveredpanels.h"

#include "app/coveredaccessible.h"

#include <QAccessible>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace {

const char *const kInstanceProperty = "vantrelCoveredPanels"; // on the dashboard's window
const char *const kContainerProperty = "vantrelCoverAware";
// A cover drawn a pixel narrower than the panel under it still hides that panel.
constexpr int kTolerancePx = 2;

QAccessibleInterface *coverAwareFactory(const QString &className, QObject *object)
{
    // Asked once per class of the object's hierarchy: answered for its own class only.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className())
        || !object->property(kContainerProperty).toBool())
        return nullptr;
    return new CoveredAccessible(static_cast<QWidget *>(object));
}

} // namespace

CoveredPanels::CoveredPanels(QWidget *dashboard) : QObject(dashboard), dashboard_(dashboard)
{
    static const bool installed = [] {
        QAccessible::installFactory(coverAwareFactory);
        return true;
    }();
    Q_UNUSED(installed);
    dashboard->window()->setProperty(kInstanceProperty, QVariant::fromValue<QObject *>(this));
    markContainer(dashboard);
}

void CoveredPanels::addCover(QWidget *cover)
{
    covers_ << cover;
    cover->installEventFilter(this);
}

void CoveredPanels::markContainer(QWidget *container) { container->setProperty(kContainerProperty, true); }

const CoveredPanels *CoveredPanels::of(const QWidget *widget)
{
    const QWidget *window = widget ? widget->window() : nullptr;
    return window ? qobject_cast<CoveredPanels *>(window->property(kInstanceProperty).value<QObject *>()) : nullptr;
}

bool CoveredPanels::isCovered(const QWidget *widget) const
{
    // The dashboard's child that holds the widget: what a cover stacks over.
    const QWidget *panel = widget;
    while (panel && panel->parentWidget() != dashboard_)
        panel = panel->parentWidget();
    if (!panel)
        return false;
    const QObjectList &stack = dashboard_->children(); // lowest first
    const qsizetype panelAt = stack.indexOf(const_cast<QWidget *>(panel));
    const QRect area(widget->mapTo(dashboard_, QPoint(0, 0)), widget->size());
    const QRect inner = area.adjusted(kTolerancePx, kTolerancePx, -kTolerancePx, -kTolerancePx);
    for (const QPointer<QWidget> &cover : covers_) {
        if (!cover || cover == panel || cover->isHidden() || stack.indexOf(cover.data()) < panelAt)
            continue;
        if (cover->geometry().contains(inner.isValid() ? inner : area))
            return true;
    }
    return false;
}

bool CoveredPanels::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        // What the dashboard offers changed: screen readers read its children again.
        QAccessibleEvent changed(dashboard_, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&changed);
    }
    return QObject::eventFilter(watched, event);
}
