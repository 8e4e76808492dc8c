/*
 * Keeps each widget's design rectangle, font spec and fit-text sample as dynamic Qt properties,
 * and turns them into pixel geometry and fonts for one scale. place, setFont and setFitText each
 * record one property, then lay the widget out again at the scale currentScale finds by climbing
 * to the nearest ancestor that has one recorded. apply() stamps a new scale on a root and all its
 * descendants. Fonts are kept as a four-item QVariantList that decode() rebuilds.
 */
#include "platform/designsurface.h"

#include <QAbstractButton>
#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace DesignSurface {
namespace {

const char *const kRectProperty = "vantrelDesignRect";
const char *const kFontProperty = "vantrelDesignFont";
const char *const kScaleProperty = "vantrelScale";
const char *const kFitProperty = "vantrelFitText";

// Empty until setDisplayFamily is called; displayFamily() then falls back to Monospace.
QString g_displayFamily;

struct FontSpec
{
    FontFamily family = FontFamily::Sans;
    double points = 0;
    Weight weight = Weight::Normal;
    Slant slant = Slant::Upright;
};

QVariant encode(const FontSpec &f)
{
    return QVariantList{int(f.family), f.points, int(f.weight), int(f.slant)};
}

FontSpec decode(const QVariant &v)
{
    // A list of any other length gives the default spec: Sans, 0 points, normal, upright. layOut
    // then clamps that to a 1-pixel font.
    const QVariantList l = v.toList();
    if (l.size() != 4)
        return {};
    return {FontFamily(l[0].toInt()), l[1].toDouble(), Weight(l[2].toInt()), Slant(l[3].toInt())};
}

} // namespace

int italicOverhang(const QFont &font)
{
    if (!font.italic())
        return 0;
    const QFontMetrics metrics(font);
    int overhang = 0;
    for (QChar c : {u'8', u'W', u'M', u'T'})
        overhang = std::max(overhang, metrics.boundingRect(c).right() + 1 - metrics.horizontalAdvance(c));
    return overhang;
}

namespace {

// For example, 1500 twips at scale 1.2 gives 1800 / 15 = 120 pixels.
int scaled(int twips, double scale) { return int(std::lround(twips * scale / kTwipsPerPixel)); }

void layOut(QWidget *w, double scale)
{
    // The scale is recorded on every widget laid out, so currentScale finds it on the widget
    // itself from then on.
    w->setProperty(kScaleProperty, scale);
    const QVariant rect = w->property(kRectProperty);
    if (rect.isValid()) {
        const QRect r = rect.toRect();
        // Both edges are scaled, so neighbours that touch in the design still touch.
        const int x1 = scaled(r.left(), scale), y1 = scaled(r.top(), scale);
        const int x2 = scaled(r.left() + r.width(), scale), y2 = scaled(r.top() + r.height(), scale);
        // Sizes are clamped to at least one pixel, so a tiny scale or an empty rectangle still
        // gives a 1×1 widget. The geometry is set before the font, because the text fit below
        // measures against w->width().
        w->setGeometry(x1, y1, std::max(1, x2 - x1), std::max(1, y2 - y1));
    }
    const QVariant font = w->property(kFontProperty);
    if (font.isValid()) {
        const FontSpec item = decode(font);
        QFont f(item.family == FontFamily::Display ? displayFamily() : QStringLiteral("Sans Serif"));
        // Points at 96 dpi, so the design's pixels scale with the surface and not with the screen's dpi.
        f.setPixelSize(std::max(1, int(std::lround(item.points * 96.0 / 72.0 * scale))));
        f.setBold(item.weight == Weight::Bold);
        f.setItalic(item.slant == Slant::Italic);
        // The display font is wider than the one the captions were sized for: a caption
        // that would not fit shrinks until it does.
        QString sample = w->property(kFitProperty).toString();
        if (auto *button = qobject_cast<QAbstractButton *>(w); button && sample.isEmpty())
            sample = button->text();
        // A slanted face reaches past its last advance: the sample fits with that lean.
        const int overhang = italicOverhang(f);
        if (!sample.isEmpty()) {
            // Six pixels of margin and the italic lean are kept clear. Width 100 with overhang 4
            // leaves 90 pixels of room.
            const int room = w->width() - 6 - overhang;
            const int advance = QFontMetrics(f).horizontalAdvance(sample);
            if (room > 0 && advance > room)
                f.setPixelSize(std::max(1, f.pixelSize() * room / advance));
        }
        w->setFont(f);
    }
}

} // namespace

void place(QWidget *widget, int left, int top, int width, int height)
{
    place(widget, QRect(left, top, width, height));
}

void place(QWidget *widget, const QRect &twips)
{
    widget->setProperty(kRectProperty, twips);
    layOut(widget, currentScale(widget));
}

QRect designRect(const QWidget *widget) { return widget->property(kRectProperty).toRect(); }

void setFont(QWidget *widget, FontFamily family, double points, Weight weight, Slant slant)
{
    widget->setProperty(kFontProperty, encode({family, points, weight, slant}));
    layOut(widget, currentScale(widget));
}

void setUp(QWidget *widget, const Control &control)
{
    widget->setObjectName(QString::fromLatin1(control.name));
    if (!control.accessibleName.isEmpty())
        widget->setAccessibleName(control.accessibleName);
    place(widget, control.twips);
    if (const std::optional<Font> &f = control.font)
        setFont(widget, f->family, f->points, f->weight, f->slant);
}

void setFitText(QWidget *widget, const QString &sample)
{
    widget->setProperty(kFitProperty, sample);
    layOut(widget, currentScale(widget));
}

QString readoutStyle()
{
    return QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(kReadoutGreen));
}

void setDisplayFamily(const QString &family) { g_displayFamily = family; }

QString displayFamily()
{
    return g_displayFamily.isEmpty() ? QStringLiteral("Monospace") : g_displayFamily;
}

double fitScale(const QSize &available)
{
    // Compares the available pixels with the design's 1022×770 pixels. 2044×1000 gives sx 2 and sy
    // about 1.30, so 1.30; the result never goes below 0.1.
    const double sx = double(available.width()) * kTwipsPerPixel / kWidthTwips;
    const double sy = double(available.height()) * kTwipsPerPixel / kHeightTwips;
    return std::max(0.1, std::min(sx, sy));
}

void apply(QWidget *root, double scale)
{
    layOut(root, scale);
    // findChildren searches recursively, so every descendant gets the scale, not only the direct
    // children.
    const auto children = root->findChildren<QWidget *>();
    for (QWidget *w : children)
        layOut(w, scale);
}

double currentScale(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QVariant s = w->property(kScaleProperty);
        if (s.isValid())
            return s.toDouble();
    }
    // A widget with no scale on itself or any ancestor is treated as scale 1.
    return 1.0;
}

} // namespace DesignSurface
