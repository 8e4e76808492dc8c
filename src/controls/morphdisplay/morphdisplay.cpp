/*
 * Ties the widget to its settings and its renderer. Every write, typed or by name, works on a copy
 * of the settings and is stored only when the property changed, though a preset is stored every
 * time. afterWrite then uses the property's write kind to choose how much the renderer redoes and
 * when propertyChanged is emitted. Loading replaces all settings at once and only rebuilds. Sizing
 * regenerates the background and repaints, and paintEvent scales the renderer's surface to the
 * widget.
 */
#include "controls/morphdisplay/morphdisplay.h"

#include "controls/morphdisplay/morphthemes.h"

#include <QPainter>
#include <QStringList>

#include <limits>

namespace {

// The size of a display placed without one: the default look's 6045 x 465 twips.
constexpr QSize kDefaultSize(403, 31);

// Raises an odd value to the next even number. For example, 7 becomes 8, and -3 becomes -2 because
// -3 % 2 is -1. The largest qint32 has no even number above it and stays as it is.
void raiseOdd(qint32 &v)
{
    if (v % 2 != 0 && v < std::numeric_limits<qint32>::max())
        ++v;
}

} // namespace

MorphDisplay::MorphDisplay(QWidget *parent) : QWidget(parent), renderer_(s_)
{
    // The renderer only signals that its surface changed; update() schedules a paint that fetches
    // the surface.
    renderer_.setShowHandler([this] { update(); });
    renderer_.resize(kDefaultSize);
    renderer_.rebuildDisplay();
    renderer_.repaintDisplay();
}

void MorphDisplay::setLogicalSize(QSize size)
{
    // The change is judged by the size the renderer reports after resizing rather than by the size
    // asked for, so a signal follows only a real change.
    const QSize before = logicalSize();
    resizeSurface(size);
    if (logicalSize() != before) {
        updateGeometry();
        Q_EMIT logicalSizeChanged(logicalSize());
    }
}

void MorphDisplay::resizeSurface(QSize size)
{
    renderer_.resize(size);
    // The background must match the new size before the repaint; no rebuild is asked for here.
    renderer_.regenerateBackground();
    renderer_.repaintDisplay();
}

QImage MorphDisplay::surface() const
{
    return renderer_.canvas().visible();
}

bool MorphDisplay::writeProperty(const QString &name, const QString &text, QString *error)
{
    const MorphProperty *p = MorphProperties::find(name);
    if (!p) {
        if (error)
            *error = QStringLiteral("unknown property \"%1\"").arg(name);
        return false;
    }
    // Parsing into a copy leaves the current settings untouched when the text cannot be read.
    MorphSettings next = s_;
    if (!MorphProperties::parse(*p, text, next, error))
        return false;
    store(*p, std::move(next));
    return true;
}

void MorphDisplay::store(const MorphProperty &property, MorphSettings next)
{
    if (property.write != MorphWrite::Theme && MorphProperties::same(property, next, s_))
        return;
    s_ = std::move(next);
    afterWrite(property);
}

QString MorphDisplay::readProperty(const QString &name, bool *known) const
{
    const MorphProperty *p = MorphProperties::find(name);
    if (known)
        *known = p != nullptr;
    return p ? MorphProperties::format(*p, s_) : QString();
}

bool MorphDisplay::loadSettings(const StoredSettings &stored, QString *error)
{
    // Starting from defaults means a property absent from stored falls back to its default rather
    // than keeping its current value.
    MorphSettings loaded;
    QStringList problems;
    for (const auto &[name, text] : stored) {
        const MorphProperty *p = MorphProperties::find(name);
        QString why;
        if (!p)
            problems << QStringLiteral("unknown property \"%1\"").arg(name);
        else if (!MorphProperties::parse(*p, text, loaded, &why))
            problems << why;
    }
    if (loaded.segmentStyle == 0 || loaded.segmentStyle == 1) {
        raiseOdd(loaded.segmentWidth);
        raiseOdd(loaded.segmentHeight);
    }
    // The settings are replaced even when some entries failed. No propertyChanged is emitted here
    // and the value is not drawn.
    s_ = loaded;
    renderer_.rebuildDisplay();
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return problems.isEmpty();
}

MorphDisplay::StoredSettings MorphDisplay::saveSettings() const
{
    StoredSettings out;
    for (const MorphProperty &p : MorphProperties::all())
        if (!MorphProperties::isDefault(p, s_))
            out.append({QLatin1String(p.name), MorphProperties::format(p, s_)});
    return out;
}

void MorphDisplay::afterWrite(const MorphProperty &property)
{
    const QString name = QLatin1String(property.name);
    switch (property.write) {
    case MorphWrite::StoreOnly:
        Q_EMIT propertyChanged(name);
        break;
    case MorphWrite::Repaint:
        Q_EMIT propertyChanged(name);
        renderer_.repaintDisplay();
        break;
    case MorphWrite::Background:
        Q_EMIT propertyChanged(name);
        renderer_.regenerateBackground();
        renderer_.repaintDisplay();
        break;
    case MorphWrite::Rebuild3D:
        Q_EMIT propertyChanged(name);
        renderer_.rebuildDisplay();
        renderer_.repaintDisplay();
        break;
    case MorphWrite::Redraw:
        Q_EMIT propertyChanged(name);
        renderer_.drawValue(MorphRedraw::All);
        break;
    case MorphWrite::Value:
        // Value draws first and notifies afterwards, so a listener finds the new digits already
        // drawn; RebuildNotifyLate below does the same after a rebuild.
        renderer_.drawValue(MorphRedraw::Changed);
        Q_EMIT propertyChanged(name);
        break;
    case MorphWrite::Picture:
        Q_EMIT propertyChanged(name);
        renderer_.markPictureChanged();
        renderer_.rebuildDisplay();
        renderer_.drawValue(MorphRedraw::All);
        break;
    case MorphWrite::Theme:
        Q_EMIT propertyChanged(name);
        applyTheme();
        break;
    case MorphWrite::Rebuild:
        Q_EMIT propertyChanged(name);
        renderer_.rebuildDisplay();
        renderer_.drawValue(MorphRedraw::All);
        break;
    case MorphWrite::RebuildNotifyLate:
        renderer_.rebuildDisplay();
        renderer_.drawValue(MorphRedraw::All);
        Q_EMIT propertyChanged(name);
        break;
    }
}

void MorphDisplay::applyTheme()
{
    // A number that is no preset keeps every property and only repaints.
    const QSize size = MorphThemes::apply(s_.theme, s_);
    if (size.isValid())
        setLogicalSize(size);
    renderer_.rebuildDisplay();
    renderer_.repaintDisplay();
    renderer_.drawValue(MorphRedraw::All);
}

void MorphDisplay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QImage image = surface();
    // Smoothing is only needed when the widget's size differs from the logical surface; at equal
    // sizes pixels are copied one for one.
    if (image.size() != size())
        p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(rect(), image);
}
