/*
 * Drives the pair of VU meters. GotData reduces each sample block to one peak per channel, and
 * updateStep moves the needles of the current style on every second call. Needles and dial
 * pictures are kept for every style, so switching styles keeps each style's needle settings.
 * layOut turns the style's picture size, the orientation and the separation into twips rectangles,
 * and render paints the logical surface in pixels. loadSettings and saveSettings go through the
 * table of meter properties.
 */
#include "controls/meter/meter.h"

#include "controls/meter/meterdials.h"
#include "controls/common/systemcolour.h"
#include "platform/designsurface.h"

#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

using DesignSurface::kTwipsPerPixel;

int toPixels(int twips)
{
    // Rounds to the nearest pixel, with halves rounded away from zero.
    return int(std::lround(double(twips) / kTwipsPerPixel));
}

QColor colourOf(quint32 stored)
{
    return QColor(SystemColour::translate(stored));
}

// The loudest sample of one channel, -32768 counting as 32768 and silence as 1.
int peakOf(std::span<const qint16> samples, size_t first)
{
    // Steps by two through the interleaved block, so first = 0 reads left and first = 1 reads
    // right. Taking abs in int lets -32768 count as 32768, and an empty block gives 1.
    int peak = 0;
    for (size_t i = first; i < samples.size(); i += 2)
        peak = std::max(peak, std::abs(int(samples[i])));
    return std::max(peak, 1);
}

} // namespace

Meter::Meter(QWidget *parent) : QWidget(parent)
{
    setAccessibleName(QStringLiteral("VU meter"));
    for (int style = 0; style < MeterStyles::kCount; ++style) {
        const MeterStyle &s = *MeterStyles::find(style);
        // Repacks the style's designed needle colour from QRgb into the stored 0x00BBGGRR layout;
        // red 255 alone gives 0x000000FF.
        const quint32 designed = quint32(qRed(s.designedNeedle)) | quint32(qGreen(s.designedNeedle)) << 8
                                 | quint32(qBlue(s.designedNeedle)) << 16;
        for (const MeterSide side : {MeterSide::Left, MeterSide::Right}) {
            // Every style and side starts at its designed rest point, with width 1.
            needles_[size_t(style)][size_t(side)] = {s.designedRest, designed, 1};
            dials_[size_t(style)][size_t(side)] = MeterDials::draw(style, side);
        }
    }
    layOut();
    describe();
}

void Meter::rest()
{
    // Of the two update steps exactly one moves the needles.
    updateStep(0, 0);
    // From counter 0 the first call only counts and the second one moves the needles. From counter
    // 1 the first call moves them and resets the counter, and the second only counts.
    updateStep(0, 0);
}

void Meter::GotData(std::span<const qint16> intBuffer)
{
    // The samples are copied because the span may be gone once the call returns.
    samples_.assign(intBuffer.begin(), intBuffer.end());
    peaks_ = {peakOf(samples_, 0), peakOf(samples_, 1)};
    // The levels lie in (0, 1]: a silent block gives 1/32768, and a block holding -32768 gives
    // 1.0.
    updateStep(peaks_[0] / 32768.0, peaks_[1] / 32768.0);
}

void Meter::updateStep(double left, double right)
{
    // Returns without any other effect on odd calls, which halves the needle rate.
    if (++updateCounter_ < 2)
        return;
    updateCounter_ = 0;
    const MeterStyle *s = MeterStyles::find(s_.style);
    // With an unknown style the counter still resets, but the levels stay as they were.
    if (!s)
        return;
    auto &needles = needles_[size_t(s_.style)];
    const QPoint l = MeterStyles::endPoint(*s, left), r = MeterStyles::endPoint(*s, right);
    levels_ = {left, right};
    // The levels are recorded even when neither end point changes; in that case the description
    // and the repaint are skipped.
    if (needles[0].end == l && needles[1].end == r)
        return;
    needles[0].end = l;
    needles[1].end = r;
    describe();
    QWidget::update();
}

void Meter::describe()
{
    // Rounded percentages, e.g. levels 0.5 and 0.123 give "left 50 %, right 12 %".
    setAccessibleDescription(QStringLiteral("left %1 %, right %2 %")
                                 .arg(int(std::lround(levels_[0] * 100)))
                                 .arg(int(std::lround(levels_[1] * 100))));
}

void Meter::setStyle(qint32 style)
{
    // Any value is stored. A style that is not found gives a zero-size layout, and the needle
    // accessors return 0.
    s_.style = style;
    layOut();
    Q_EMIT propertyChanged(QStringLiteral("Style"));
}

quint32 Meter::needleColor() const
{
    return MeterStyles::find(s_.style) ? needles_[size_t(s_.style)][0].colour : 0;
}

qint16 Meter::needleWidth() const
{
    return MeterStyles::find(s_.style) ? needles_[size_t(s_.style)][0].width : 0;
}

void Meter::setNeedleColor(quint32 colour)
{
    if (!MeterStyles::find(s_.style))
        return;
    // Both sides of the current style get the same colour, while the needles of other styles keep
    // their own.
    for (Needle &n : needles_[size_t(s_.style)])
        n.colour = colour;
    QWidget::update();
}

void Meter::setNeedleWidth(qint16 width)
{
    if (!MeterStyles::find(s_.style))
        return;
    for (Needle &n : needles_[size_t(s_.style)])
        n.width = width;
    QWidget::update();
}

void Meter::setBackColor(quint32 colour)
{
    s_.backColor = colour;
    QWidget::update();
}

void Meter::setSeparation(qint32 twips)
{
    s_.separation = twips;
    layOut();
}

void Meter::setOrientation(qint32 orientation)
{
    s_.orientation = orientation;
    layOut();
}

void Meter::setMeter3BackColor(quint32 colour)
{
    // Outside style 2 the colour is not stored at all.
    if (s_.style != 2)
        return;
    s_.meter3BackColor = colour;
    paintCorners();
}

void Meter::paintCorners()
{
    const QRgb colour = SystemColour::translate(s_.meter3BackColor);
    // Floods each style-2 dial from its corner seeds. The fill replaces whatever colour sits at
    // the seed, so a later call repaints corners that an earlier call already coloured.
    for (QImage &dial : dials_[2])
        for (const QPoint seed : MeterDials::cornerSeeds())
            MeterDials::floodFill(dial, seed, colour);
    QWidget::update();
}

void Meter::layOut()
{
    const QSize before = sizeTwips_;
    const MeterStyle *s = MeterStyles::find(s_.style);
    if (!s) {
        sizeTwips_ = QSize(0, 0);
        dialTwips_ = {};
    } else {
        // Each dial is the style's picture size in twips. Orientation 0 puts the dials side by
        // side, and any other value stacks them, with the separation between them.
        const int w = s->picture.width() * kTwipsPerPixel, h = s->picture.height() * kTwipsPerPixel;
        dialTwips_[0] = QRect(0, 0, w, h);
        if (s_.orientation == 0) {
            dialTwips_[1] = QRect(w + s_.separation, 0, w, h);
            sizeTwips_ = QSize(2 * w + s_.separation, h);
        } else {
            dialTwips_[1] = QRect(0, h + s_.separation, w, h);
            sizeTwips_ = QSize(w, 2 * h + s_.separation);
        }
    }
    // Only a real change in size asks the host to place the control again.
    if (sizeTwips_ != before) {
        updateGeometry();
        Q_EMIT sizeTwipsChanged(sizeTwips_);
    }
    QWidget::update();
}

QSize Meter::logicalSize() const
{
    // The max with 0 stops a negative separation from producing a negative size.
    return {std::max(0, toPixels(sizeTwips_.width())), std::max(0, toPixels(sizeTwips_.height()))};
}

QPoint Meter::needleEnd(MeterSide side) const
{
    return needleEnd(s_.style, side);
}

QPoint Meter::needleEnd(int style, MeterSide side) const
{
    return MeterStyles::find(style) ? needles_[size_t(style)][size_t(side)].end : QPoint();
}

quint32 Meter::needleColor(int style, MeterSide side) const
{
    return MeterStyles::find(style) ? needles_[size_t(style)][size_t(side)].colour : 0;
}

QImage Meter::dial(int style, MeterSide side) const
{
    return MeterStyles::find(style) ? dials_[size_t(style)][size_t(side)] : QImage();
}

QImage Meter::surface() const
{
    const QSize size = logicalSize();
    // Empty for an unknown style, which has a zero size.
    if (size.isEmpty())
        return {};
    QImage image(size, QImage::Format_RGB32);
    QPainter p(&image);
    render(p);
    return image;
}

void Meter::render(QPainter &p) const
{
    const QSize size = logicalSize();
    // Fills the back colour first, then draws each dial at its twips origin converted to pixels,
    // then its needle.
    p.fillRect(QRect(QPoint(0, 0), size), colourOf(s_.backColor));
    const MeterStyle *s = MeterStyles::find(s_.style);
    if (!s)
        return;
    p.setRenderHint(QPainter::Antialiasing);
    for (const MeterSide side : {MeterSide::Left, MeterSide::Right}) {
        const QRect twips = dialTwips_[size_t(side)];
        const QPoint origin(toPixels(twips.x()), toPixels(twips.y()));
        p.drawImage(origin, dials_[size_t(s_.style)][size_t(side)]);
        const Needle &n = needles_[size_t(s_.style)][size_t(side)];
        // A width of 0 or less draws the dial with no needle.
        if (n.width <= 0)
            continue;
        p.save();
        // The clip keeps a wide needle inside its own dial.
        p.setClipRect(QRect(origin, s->picture));
        p.setPen(QPen(colourOf(n.colour), n.width, Qt::SolidLine, Qt::RoundCap));
        // Adds 0.5 so the line runs through pixel centres, from the pivot to the needle's end.
        p.drawLine(QPointF(origin + s->pivot[size_t(side)]) + QPointF(0.5, 0.5),
                   QPointF(origin + n.end) + QPointF(0.5, 0.5));
        p.restore();
    }
}

void Meter::paintEvent(QPaintEvent *)
{
    const QSize size = logicalSize();
    if (size.isEmpty())
        return;
    QPainter p(this);
    // Stretches the logical surface to whatever size the widget has, non-uniformly if needed.
    p.scale(double(width()) / size.width(), double(height()) / size.height());
    render(p);
}

bool Meter::loadSettings(const StoredSettings &stored, QString *error)
{
    // Starts from MeterSettings' defaults, so absent properties fall back to them. Unknown names
    // and unreadable texts are collected and do not stop the load.
    MeterSettings loaded;
    QStringList problems;
    for (const auto &[name, text] : stored) {
        const MeterProperty *p = MeterProperties::find(name);
        QString why;
        if (!p)
            problems << QStringLiteral("unknown property \"%1\"").arg(name);
        else if (!MeterProperties::parse(*p, text, loaded, &why))
            problems << why;
    }
    // Applied in the saved order: the style first, so that the needle settings reach
    // the needles of the style read, and the corners last.
    s_.style = loaded.style;
    // The fields are assigned directly, so one layOut covers all of them and no propertyChanged is
    // raised.
    s_.meter3BackColor = loaded.meter3BackColor;
    s_.orientation = loaded.orientation;
    s_.separation = loaded.separation;
    layOut();
    setBackColor(loaded.backColor);
    // The needle setters run after the style is set, so they reach the loaded style's needles and
    // are ignored when that style is not found.
    setNeedleColor(loaded.needleColor);
    setNeedleWidth(loaded.needleWidth);
    // The stored corner colour was assigned without painting, so style 2's dials are flooded here.
    if (s_.style == 2)
        paintCorners();
    if (error)
        *error = problems.join(QStringLiteral("; "));
    return problems.isEmpty();
}

Meter::StoredSettings Meter::saveSettings() const
{
    // The needle values come from the current style's left needle, since MeterSettings does not
    // hold them.
    MeterSettings now = s_;
    now.needleColor = needleColor();
    now.needleWidth = needleWidth();
    const bool dialShown = MeterStyles::find(s_.style) != nullptr;
    StoredSettings out;
    for (const MeterProperty &p : MeterProperties::all()) {
        // Treats every qint16 field, and the needle colour, as a needle property; these are left
        // out when no dial is shown, because their getters would read 0.
        const bool needle = std::holds_alternative<qint16 MeterSettings::*>(p.field)
                            || p.field == MeterProperty::Field(&MeterSettings::needleColor);
        if ((needle && !dialShown) || MeterProperties::isDefault(p, now))
            continue;
        out.append({QLatin1String(p.name), MeterProperties::format(p, now)});
    }
    return out;
}
