#pragma once

#include <QRect>
#include <QString>
#include <optional>
#include <utility>

class QFont;
class QWidget;

// The main window is laid out in twips of a fixed design surface (15 twips to a pixel at
// 96 dpi) and shown scaled proportionally to the screen. Widgets record their design
// rectangle and font here; DesignSurface::apply() lays a whole tree out for one scale.
namespace DesignSurface {

constexpr int kTwipsPerPixel = 15;
constexpr int kWidthTwips = 15330;
constexpr int kHeightTwips = 11550;

enum class FontFamily { Display, Sans };
enum class Weight { Normal, Bold };
enum class Slant { Upright, Italic };

// Records the widget's rectangle (twips, relative to its parent) and places it at scale 1.
void place(QWidget *widget, int left, int top, int width, int height);
void place(QWidget *widget, const QRect &twips);
QRect designRect(const QWidget *widget); // invalid when the widget was never placed

// Records the widget's design font (points at 96 dpi) and applies it at scale 1.
void setFont(QWidget *widget, FontFamily family, double points, Weight weight = Weight::Normal,
             Slant slant = Slant::Upright);

// A control's design font: points at 96 dpi.
struct Font
{
    FontFamily family;
    double points;
    Weight weight = Weight::Normal;
    Slant slant = Slant::Upright;
};

// What a panel says of a control it builds: its name (the objectName by which tests and
// tools find it), its rectangle in twips, its font when it has one of its own, and the
// name a screen reader says when its caption does not say it.
struct Control
{
    const char *name;
    QRect twips;
    std::optional<Font> font = std::nullopt;
    QString accessibleName = {};
};

// Names, places and dresses `widget` as `control` says.
void setUp(QWidget *widget, const Control &control);

// A new W(args..., parent), set up as `control` says.
template <class W, class... Args>
W *make(QWidget *parent, const Control &control, Args &&...args)
{
    auto *widget = new W(std::forward<Args>(args)..., parent);
    setUp(widget, control);
    return widget;
}

// A label whose text changes keeps the font size at which `sample` fits its width, so the
// wide display font never clips it. Buttons fit their own caption.
void setFitText(QWidget *widget, const QString &sample);

// The green of the dashboard's read-outs.
constexpr const char *kReadoutGreen = "#80ff80";
// A read-out in that green with the dashboard showing through behind it.
QString readoutStyle();

// The family the display-font file gave when it was installed; a fallback before that.
void setDisplayFamily(const QString &family);
QString displayFamily();

// Pixels by which the widest-topped glyphs of `font` lean out past their advance (0 when
// it is upright).
int italicOverhang(const QFont &font);

// The largest scale at which the design surface fits `available` (pixels).
double fitScale(const QSize &available);
// Lays out every placed widget under (and including) `root` for `scale`.
void apply(QWidget *root, double scale);
double currentScale(const QWidget *widget);

} // namespace DesignSurface
