/*
 * A slider widget drawn from pictures: a track (back) image, a progress fill and a bar image are
 * composed into one image at the logical size, which paintEvent stretches over the widget. Setters
 * store state and call Redraw, which can first recompute the bar offset from Value through
 * SliderMath, then copies the progress up to the bar and the bar picture chosen by hover, press
 * and look. Mouse handlers scale widget positions back to logical ones; dragging moves the offset
 * and derives Value from it, and a click off the bar steps by LargeChange or stores a jump applied
 * on release. A polling timer ends the hover look once the pointer leaves, and the settings
 * round-trip as a named list holding PNG pictures.
 */
#include "controls/slider/slider.h"

#include "controls/common/pngbytes.h"
#include "controls/common/systemcolour.h"
#include "platform/qttimerrunner.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>
#include <limits>

using SliderMath::Orientation;

namespace {

// The bar's size before any Bar picture gives it one.
constexpr QSize DefaultBarSize(9, 9);
// How often the hover look checks whether the pointer has left.
constexpr int OverTimerIntervalMs = 10;
// Default top of the range; it is also the starting logical height, so a new slider is 9 x 100
// until a size is set, and Max is saved only when it differs from this.
constexpr qint32 DefaultMax = 100;

// Maps Qt buttons to the slider's own bit flags; any other button is dropped, so Left plus Middle
// gives LeftButton | MiddleButton.
int buttonBits(Qt::MouseButtons buttons)
{
    int bits = 0;
    if (buttons & Qt::LeftButton)
        bits |= Slider::LeftButton;
    if (buttons & Qt::RightButton)
        bits |= Slider::RightButton;
    if (buttons & Qt::MiddleButton)
        bits |= Slider::MiddleButton;
    return bits;
}

// Same mapping for modifiers; keys other than Shift, Control and Alt add no bit.
int shiftBits(Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers & Qt::ShiftModifier)
        bits |= Slider::ShiftMask;
    if (modifiers & Qt::ControlModifier)
        bits |= Slider::CtrlMask;
    if (modifiers & Qt::AltModifier)
        bits |= Slider::AltMask;
    return bits;
}

// Copies part of an image to the same-shaped place at dest, skipping what lies outside it.
void copyPart(QPainter &painter, QPoint dest, const QImage &image, const QRect &part)
{
    // Clipping part to the image shifts its corner, and the same shift is added to dest so pixels
    // keep their places: part (-3,0,10,8) on a 20-wide image gives (0,0,7,8) drawn at dest +
    // (3,0).
    const QRect available = part & image.rect();
    if (available.isEmpty())
        return;
    painter.drawImage(dest + (available.topLeft() - part.topLeft()), image, available);
}

} // namespace

Slider::Slider(QWidget *parent)
    : QWidget(parent)
    , logicalSize_(DefaultBarSize.width(), DefaultMax)
{
    // Tracking lets mouseMoveEvent fire with no button held, which is what starts the hover look;
    // the opaque flag holds because paintEvent always covers the whole rect.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    bar_.size = barOver_.size = barDown_.size = DefaultBarSize;
    // The runner is made before the table that refers to it; both are dropped once
    // attachHoverTimer is given another table.
    ownRunner_ = std::make_unique<QtTimerRunner>();
    ownTimers_ = std::make_unique<TimerTable>(*ownRunner_);
    attachHoverTimer(*ownTimers_, ownTimers_->add(QStringLiteral("OverTimer"), OverTimerIntervalMs, false));
    pointerOverTrack_ = [this] { return QApplication::widgetAt(QCursor::pos()) == this; };
    resizeSurfaces();
}

void Slider::setMin(qint32 min)
{
    // Raising Min pulls Value up with it (Value 3, Min 5 gives Value 5); nothing is redrawn when
    // neither changes.
    const qint32 value = std::max(value_, min);
    if (min == min_ && value == value_)
        return;
    min_ = min;
    value_ = value;
    rangeOrValueChanged();
}

void Slider::setMax(qint32 max)
{
    // Lowering Max pulls Value down the same way.
    const qint32 value = std::min(value_, max);
    if (max == max_ && value == value_)
        return;
    max_ = max;
    value_ = value;
    rangeOrValueChanged();
}

void Slider::setValue(qint32 value)
{
    writeValue(value);
}

void Slider::writeValue(qint64 value)
{
    // Out-of-range writes are dropped, not clamped, as are writes while the bar is held; taking
    // qint64 lets Value plus LargeChange be tested without overflow, so 95 + 10 with Max 100 is
    // ignored.
    if (value < min_ || value > max_ || pressed_ || value == value_)
        return;
    value_ = static_cast<qint32>(value);
    rangeOrValueChanged();
}

void Slider::rangeOrValueChanged()
{
    Redraw(BarLook::Normal, Recompute::Yes);
}

void Slider::setLargeChange(qint16 step)
{
    // A step not below Max is ignored and the old step kept: with Max 100, 100 is rejected and 99
    // accepted.
    if (step < max_)
        largeChange_ = step;
}

void Slider::setPosition(qint32 position)
{
    applyPosition(position, SizeSwap::Swap);
}

// Bar sizes return to the Bar picture's size so resizeSurfaces can refit them across the new axis;
// Swap turns the logical size, so 163 x 8 becomes 8 x 163.
void Slider::applyPosition(qint32 position, SizeSwap swap)
{
    position_ = position;
    const QSize normalBar = bar_.picture.isNull() ? DefaultBarSize : bar_.picture.size();
    bar_.size = barOver_.size = barDown_.size = normalBar;
    if (swap == SizeSwap::Swap) {
        logicalSize_.transpose();
        updateGeometry();
    }
    resizeSurfaces();
}

void Slider::setBackColor(OleColor color)
{
    backColor_ = color;
    Redraw(lastLook_, Recompute::No);
}

// The picture's size holds only until resizeSurfaces sets it back to the logical size. With no
// progress picture yet, the back picture becomes the progress too, and that setter does the
// redraw.
void Slider::setPictureBack(const QImage &picture)
{
    back_.picture = picture;
    if (!picture.isNull())
        back_.size = picture.size(); // until the next resize
    if (progress_.picture.isNull())
        setPictureProgress(picture);
    else
        Redraw(BarLook::Normal, Recompute::Yes);
}

void Slider::setPictureProgress(const QImage &picture)
{
    progress_.picture = picture;
    if (!picture.isNull())
        progress_.size = picture.size();
    Redraw(BarLook::Normal, Recompute::Yes);
}

// Empty Over and Down pictures take the Bar picture, and neither of those setters redraws, so the
// one Redraw here shows all three.
void Slider::setBar(const QImage &picture)
{
    bar_.picture = picture;
    if (!picture.isNull())
        bar_.size = picture.size();
    if (barDown_.picture.isNull())
        setBarDown(picture);
    if (barOver_.picture.isNull())
        setBarOver(picture);
    Redraw(BarLook::Normal, Recompute::Yes);
}

// No redraw here; the new picture shows on the next Redraw that picks it.
void Slider::setBarOver(const QImage &picture)
{
    barOver_.picture = picture;
    if (!picture.isNull())
        barOver_.size = picture.size();
}

void Slider::setBarDown(const QImage &picture)
{
    barDown_.picture = picture;
    if (!picture.isNull())
        barDown_.size = picture.size();
}

void Slider::setMouseIcon(const QImage &picture)
{
    mouseIcon_ = picture;
    applyMouseIcon();
}

// A null icon drops the widget's own cursor so the parent's applies.
void Slider::applyMouseIcon()
{
    if (mouseIcon_.isNull())
        unsetCursor();
    else
        setCursor(QCursor(QPixmap::fromImage(mouseIcon_)));
}

// Sizes stay as they were and nothing is redrawn, so the old composed image stays until the next
// Redraw.
void Slider::ResetPictures()
{
    back_.picture = QImage();
    progress_.picture = QImage();
    bar_.picture = QImage();
    barOver_.picture = QImage();
    barDown_.picture = QImage();
    mouseIcon_ = QImage();
    applyMouseIcon();
}

void Slider::setLogicalSize(const QSize &size)
{
    logicalSize_ = size;
    updateGeometry();
    resizeSurfaces();
}

void Slider::setPointerOverTrackProbe(std::function<bool()> probe)
{
    pointerOverTrack_ = std::move(probe);
}

SliderMath::Orientation Slider::orientation() const
{
    return SliderMath::orientationOf(position_);
}

qint32 Slider::trackLength() const
{
    return orientation() == Orientation::Horizontal ? back_.size.width() : back_.size.height();
}

qint32 Slider::barLength() const
{
    return orientation() == Orientation::Horizontal ? bar_.size.width() : bar_.size.height();
}

// Back and progress take the full logical size, and the bars keep their length along the track but
// span the cross axis: the default 9 x 9 bar on a 163 x 8 horizontal track becomes 9 x 8.
void Slider::resizeSurfaces()
{
    back_.size = logicalSize_;
    progress_.size = logicalSize_;
    for (Surface *s : {&bar_, &barOver_, &barDown_}) {
        if (orientation() == Orientation::Horizontal)
            s->size.setHeight(logicalSize_.height());
        else
            s->size.setWidth(logicalSize_.width());
    }
    Redraw(BarLook::Normal, Recompute::Yes);
}

QColor Slider::resolvedColor(OleColor color) const
{
    return QColor(SystemColour::translate(color, palette()));
}

// The picture is drawn at its own size in the top-left corner over the fill: a larger one is cut
// off, a smaller one leaves background showing. An empty size gives a null image, which makes
// Redraw skip the track.
QImage Slider::render(const Surface &surface, const QColor &background) const
{
    if (surface.size.isEmpty())
        return {};
    QImage image(surface.size, QImage::Format_RGB32);
    image.fill(background);
    if (!surface.picture.isNull()) {
        QPainter painter(&image);
        painter.drawImage(QRect(QPoint(0, 0), surface.picture.size()), surface.picture);
    }
    return image;
}

void Slider::Redraw(BarLook look, Recompute recompute)
{
    // Kept so back-colour and palette redraws repeat the current look.
    lastLook_ = look;
    const Orientation o = orientation();
    if (recompute == Recompute::Yes) {
        // The offset runs over trackLength - barLength (163 - 29 = 134 for a time slider track);
        // when SliderMath gives no offset the previous one is kept.
        if (const auto offset =
                SliderMath::offsetForValue(o, value_, min_, max_, trackLength() - barLength()))
            offset_ = *offset;
    }
    const qint32 at = SliderMath::drawnOffset(offset_);
    const QColor background = resolvedColor(backColor_);

    QImage track = render(back_, background);
    if (!track.isNull()) {
        QPainter painter(&track);
        // Source mode makes copied pixels replace the track's instead of blending with them.
        painter.setCompositionMode(QPainter::CompositionMode_Source);

        const QImage progress = render(progress_, background);
        // Horizontally the progress fills from the left edge to the bar (at 40, columns 0 to 39);
        // vertically it fills from the bar to the bottom.
        const QRect filled = o == Orientation::Horizontal
                                 ? QRect(0, 0, at, progress.height())
                                 : QRect(0, at, progress.width(), progress.height() - at);
        copyPart(painter, filled.topLeft(), progress, filled);

        // While hovering, the hover state decides, held giving Down and otherwise Over, whatever
        // look was asked for; otherwise the look picks the picture.
        const Surface *shown = &bar_;
        if (hovering_)
            shown = pressed_ ? &barDown_ : &barOver_;
        else if (look == BarLook::Pressed)
            shown = &barDown_;
        else if (look == BarLook::Hover)
            shown = &barOver_;
        const QImage barImage = render(*shown, resolvedColor(ButtonFace));
        const QPoint corner = o == Orientation::Horizontal ? QPoint(at, 0) : QPoint(0, at);
        // Cut to the normal bar's size, so a larger Over or Down picture cannot spill past it.
        copyPart(painter, corner, barImage, QRect(QPoint(0, 0), bar_.size));
    }

    if (logicalSize_.isEmpty()) {
        surface_ = QImage();
    } else {
        // The background fill covers whatever the track leaves when the back picture is smaller
        // than the logical size.
        surface_ = QImage(logicalSize_, QImage::Format_RGB32);
        surface_.fill(background);
        if (!track.isNull()) {
            QPainter painter(&surface_);
            painter.drawImage(0, 0, track);
        }
    }
    update();
}

void Slider::UpdateValueFromBar()
{
    // Value is written directly, bypassing writeValue, so the drag can change it while pressed_ is
    // set; it stays unchanged when SliderMath gives none.
    if (const auto value = SliderMath::valueForOffset(orientation(), offset_, min_, max_,
                                                      trackLength() - barLength()))
        value_ = *value;
}

QPointF Slider::toLogical(const QPointF &widgetPos) const
{
    // The widget may be shown larger than its logical size, so positions are scaled back: 163
    // logical pixels shown 326 wide turn x 100 into 50. A zero extent scales by 1.
    const double sx = width() > 0 ? double(logicalSize_.width()) / width() : 1.0;
    const double sy = height() > 0 ? double(logicalSize_.height()) / height() : 1.0;
    return QPointF(widgetPos.x() * sx, widgetPos.y() * sy);
}

double Slider::along(const QPointF &logicalPos) const
{
    return orientation() == Orientation::Horizontal ? logicalPos.x() : logicalPos.y();
}

void Slider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF pos = toLogical(event->position());
    const double a = along(pos);
    // The hit test includes both ends of the bar.
    if (offset_ <= a && a <= double(offset_) + barLength()) {
        dragging_ = true;
        pressed_ = true;
        Redraw(BarLook::Pressed, Recompute::No);
    } else if (largeChange_ != 0) {
        // Through the Value write, so a step past either end is dropped, not cut short.
        writeValue(a > offset_ ? qint64(value_) + largeChange_ : qint64(value_) - largeChange_);
    } else {
        // The jump lands on release; until then the bar stays where it is.
        offset_ = SliderMath::clampedOffset(a, trackLength(), barLength());
        pendingJump_ = offset_;
    }
    // Always reports the left button, since other buttons returned above.
    Q_EMIT mouseDown(LeftButton, shiftBits(event->modifiers()), pos.x(), pos.y());
}

void Slider::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF pos = toLogical(event->position());
    if (dragging_) {
        // Every move while dragging emits change, even when Value stays the same.
        offset_ = SliderMath::clampedOffset(along(pos), trackLength(), barLength());
        UpdateValueFromBar();
        Redraw(BarLook::Pressed, Recompute::No);
        Q_EMIT change(value_);
    } else if (!hovering_) {
        hovering_ = true;
        Redraw(BarLook::Hover, Recompute::No);
        timers_->setEnabled(overTimer_, true);
    }
    Q_EMIT mouseMove(buttonBits(event->buttons()), shiftBits(event->modifiers()), pos.x(), pos.y());
}

void Slider::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF pos = toLogical(event->position());
    if (!dragging_) {
        // Values written while the button was down (a playing track follows its position)
        // must not cancel the jump the click asked for.
        if (pendingJump_)
            offset_ = *pendingJump_;
        // Cleared on every release so a stale jump cannot apply to a later click.
        pendingJump_.reset();
        UpdateValueFromBar();
        Q_EMIT change(value_);
    }
    // pressed_ is cleared before the redraw, whose recompute snaps the bar to the offset that the
    // final Value maps to.
    pressed_ = false;
    Redraw(BarLook::Normal, Recompute::Yes);
    dragging_ = false;
    Q_EMIT mouseUp(buttonBits(event->button()), shiftBits(event->modifiers()), pos.x(), pos.y());
}

void Slider::attachHoverTimer(TimerTable &timers, TimerTable::Handle over)
{
    // The old table's hover state is read before timers_ is replaced, then carried to the new
    // timer; in the constructor timers_ is still null, so it starts off.
    const bool hovering = timers_ && timers_->isEnabled(overTimer_);
    timers_ = &timers;
    overTimer_ = over;
    timers.setHandler(over, [this] { overTimerTick(); });
    timers.setEnabled(over, hovering);
    if (&timers != ownTimers_.get()) {
        ownTimers_.reset();
        ownRunner_.reset();
    }
}

void Slider::overTimerTick()
{
    // Still over the track: keep polling every 10 ms. A missing probe counts as the pointer having
    // left.
    if (pointerOverTrack_ && pointerOverTrack_())
        return;
    timers_->setEnabled(overTimer_, false);
    hovering_ = false;
    Redraw(BarLook::Normal, Recompute::No);
}

void Slider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // An empty logical size leaves no composed image, so the widget shows plain back colour.
    if (surface_.isNull()) {
        painter.fillRect(rect(), resolvedColor(backColor_));
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRectF(rect()), surface_);
}

void Slider::changeEvent(QEvent *event)
{
    // A palette change can alter the system colours that BackColor and ButtonFace resolve to.
    if (event->type() == QEvent::PaletteChange)
        Redraw(lastLook_, Recompute::No);
    QWidget::changeEvent(event);
}

SliderProperties Slider::saveProperties() const
{
    // Pictures are always written, empty ones too; BackColor, Max and LargeChange only when they
    // differ from their defaults.
    SliderProperties saved;
    saved.append({QStringLiteral("PictureBack"), PngBytes::fromImage(back_.picture)});
    saved.append({QStringLiteral("MouseIcon"), PngBytes::fromImage(mouseIcon_)});
    saved.append({QStringLiteral("PictureProgress"), PngBytes::fromImage(progress_.picture)});
    saved.append({QStringLiteral("Bar"), PngBytes::fromImage(bar_.picture)});
    saved.append({QStringLiteral("BarOver"), PngBytes::fromImage(barOver_.picture)});
    saved.append({QStringLiteral("BarDown"), PngBytes::fromImage(barDown_.picture)});
    if (backColor_ != ButtonFace)
        saved.append({QStringLiteral("BackColor"), QVariant::fromValue<quint32>(backColor_)});
    saved.append({QStringLiteral("Min"), min_});
    if (max_ != DefaultMax)
        saved.append({QStringLiteral("Max"), max_});
    if (largeChange_ != 0)
        saved.append({QStringLiteral("LargeChange"), int(largeChange_)});
    saved.append({QStringLiteral("Value"), value_});
    saved.append({QStringLiteral("Position"), position_});
    return saved;
}

void Slider::restoreProperties(const SliderProperties &properties)
{
    const auto find = [&properties](const char *name) -> QVariant {
        for (const SliderProperty &p : properties) {
            // Names match case-insensitively and the first match wins.
            if (p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                return p.value;
        }
        return {};
    };
    const auto picture = [&find](const char *name) {
        return PngBytes::fromSetting(find(name));
    };
    // A missing or unreadable entry gives the default.
    const auto number = [&find](const char *name, qint64 fallback, qint64 low, qint64 high) {
        const QVariant v = find(name);
        bool ok = false;
        const qint64 n = v.toLongLong(&ok);
        // A non-number or out-of-range entry gives the fallback: LargeChange 40000 becomes 0.
        return v.isValid() && ok && n >= low && n <= high ? n : fallback;
    };
    constexpr qint64 Int32Min = std::numeric_limits<qint32>::min();
    constexpr qint64 Int32Max = std::numeric_limits<qint32>::max();

    // Fields are set directly rather than through setters, so Bar does not fill empty Over or Down
    // pictures and nothing redraws until applyPosition at the end.
    back_.picture = picture("PictureBack");
    mouseIcon_ = picture("MouseIcon");
    progress_.picture = picture("PictureProgress");
    barDown_.picture = picture("BarDown");
    barOver_.picture = picture("BarOver");
    bar_.picture = picture("Bar");
    backColor_ = OleColor(number("BackColor", ButtonFace, 0, std::numeric_limits<quint32>::max()));
    min_ = qint32(number("Min", 0, Int32Min, Int32Max));
    max_ = qint32(number("Max", DefaultMax, Int32Min, Int32Max));
    largeChange_ = qint16(number("LargeChange", 0, std::numeric_limits<qint16>::min(),
                                 std::numeric_limits<qint16>::max()));
    // Value is not checked against Min and Max here.
    value_ = qint32(number("Value", 0, Int32Min, Int32Max));
    applyMouseIcon();
    // The placed size stays; the resize this ends with redraws from the restored Value.
    applyPosition(qint32(number("Position", 0, Int32Min, Int32Max)), SizeSwap::Keep);
}
