#include "controls/slider/dashboardsliders.h"

#include "controls/common/pngbytes.h"
#include "controls/slider/slider.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <array>

namespace DashboardSliders {

namespace {

constexpr QSize ProgressSize(288, 10);
constexpr QSize TimeBarSize(29, 8);
constexpr QSize BalanceBarSize(13, 8);
// The bar is copied as a whole rectangle onto the black track, so its corners are track-dark.
const QColor TrackDark(0x0b, 0x0c, 0x0e);

struct KnobStyle
{
    std::array<QColor, 4> body; // top, upper middle, lower middle, bottom
    QColor rim;
    QColor grooveDark;
    QColor grooveLight;
    QColor centreMark;
};

KnobStyle styleFor(BarLook look)
{
    switch (look) {
    case BarLook::Hover:
        // Lit from within: brighter chrome, an ice-blue rim and glowing grooves.
        return {{QColor(0xff, 0xff, 0xff), QColor(0xdd, 0xe5, 0xec), QColor(0x9a, 0xa6, 0xb2),
                 QColor(0xc8, 0xd2, 0xdc)},
                QColor(0x6f, 0xe3, 0xff), QColor(0x1f, 0x8c, 0xb8), QColor(0xb8, 0xf4, 0xff),
                QColor(0x39, 0xd0, 0xff)};
    case BarLook::Pressed:
        // Pushed in: the shading turns over, the rim and the centre light burn orange.
        return {{QColor(0x33, 0x38, 0x3e), QColor(0x4c, 0x53, 0x5b), QColor(0x68, 0x71, 0x7a),
                 QColor(0x8d, 0x96, 0x9f)},
                QColor(0xff, 0x62, 0x14), QColor(0x1c, 0x1f, 0x23), QColor(0x9a, 0xa2, 0xab),
                QColor(0xff, 0x9a, 0x2e)};
    case BarLook::Normal:
        break;
    }
    return {{QColor(0xf2, 0xf4, 0xf6), QColor(0xc5, 0xcb, 0xd1), QColor(0x6f, 0x77, 0x80),
             QColor(0xa7, 0xaf, 0xb7)},
            QColor(0x2a, 0x2e, 0x33), QColor(0x34, 0x39, 0x3f), QColor(0xe8, 0xec, 0xf0),
            QColor(0x34, 0x39, 0x3f)};
}

QImage knob(QSize size, BarLook look)
{
    const KnobStyle style = styleFor(look);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(TrackDark);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QLinearGradient shade(0, 0, 0, size.height());
    shade.setColorAt(0.0, style.body[0]);
    shade.setColorAt(0.35, style.body[1]);
    shade.setColorAt(0.65, style.body[2]);
    shade.setColorAt(1.0, style.body[3]);
    const QRectF body(0.5, 0.5, size.width() - 1.0, size.height() - 1.0);
    painter.setPen(QPen(style.rim, 1.0));
    painter.setBrush(shade);
    painter.drawRoundedRect(body, 2.0, 2.0);

    // Engraved grip lines, three pixels apart around the middle.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const int grooves = size.width() >= 20 ? 5 : 3;
    const int centre = size.width() / 2;
    const int top = 2;
    const int height = size.height() - 4;
    for (int i = 0; i < grooves; ++i) {
        const int x = centre + (i - grooves / 2) * 3;
        const bool middle = i == grooves / 2;
        painter.fillRect(QRect(x, top, 1, height), middle ? style.centreMark : style.grooveDark);
        painter.fillRect(QRect(x + 1, top, 1, height), style.grooveLight);
    }
    return image;
}

QVariant stored(const QImage &picture)
{
    return QVariant::fromValue(PngBytes::asStored(picture));
}

// Saved settings shared by both dashboard sliders: horizontal on black. The pictures go in
// as a PNG would give them back, without the time of making and reading one.
SliderProperties savedSettings(const QImage &progress, QSize barSize, qint32 value)
{
    return {
        {QStringLiteral("PictureBack"), QByteArray()},
        {QStringLiteral("MouseIcon"), QByteArray()},
        {QStringLiteral("PictureProgress"), stored(progress)},
        {QStringLiteral("Bar"), stored(knob(barSize, BarLook::Normal))},
        {QStringLiteral("BarOver"), stored(knob(barSize, BarLook::Hover))},
        {QStringLiteral("BarDown"), stored(knob(barSize, BarLook::Pressed))},
        {QStringLiteral("BackColor"), QVariant::fromValue<quint32>(0x000000)},
        {QStringLiteral("Min"), 0},
        {QStringLiteral("Value"), value},
        {QStringLiteral("Position"), 1},
    };
}

Slider *makeDashboardSlider(QWidget *parent, const char *name, const QString &toolTip,
                            QSize logicalSize, const SliderProperties &settings)
{
    auto *slider = new Slider(parent);
    slider->setObjectName(QLatin1String(name));
    slider->setToolTip(toolTip);
    slider->setLogicalSize(logicalSize);
    slider->resize(logicalSize);
    slider->restoreProperties(settings);
    return slider;
}

} // namespace

QImage timeSliderProgress()
{
    // A segmented bar of amber light, red-hot at the start and warming to gold, with a
    // white-hot core. The track shows its upper eight rows; the last two are a faint
    // afterglow.
    constexpr std::array<double, 10> rowGlow{0.07, 0.28, 0.62, 1.0, 1.0, 0.62, 0.28, 0.07, 0.03, 0.0};
    constexpr std::array<double, 10> rowHeat{0.0, 0.0, 0.1, 0.4, 0.4, 0.1, 0.0, 0.0, 0.0, 0.0};
    constexpr int SegmentPeriod = 6; // pixels; the last one of each is a dim gap
    const QColor start(0xff, 0x3a, 0x0a);
    const QColor end(0xff, 0xb5, 0x2a);

    QImage image(ProgressSize, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < ProgressSize.width(); ++x) {
        const double t = double(x) / (ProgressSize.width() - 1);
        const double r = start.redF() + (end.redF() - start.redF()) * t;
        const double g = start.greenF() + (end.greenF() - start.greenF()) * t;
        const double b = start.blueF() + (end.blueF() - start.blueF()) * t;
        const double segment = x % SegmentPeriod == SegmentPeriod - 1 ? 0.35 : 1.0;
        for (int y = 0; y < ProgressSize.height(); ++y) {
            const double glow = rowGlow[y] * segment;
            const double heat = rowHeat[y] * segment;
            const auto channel = [&](double c) {
                return std::clamp((c + (1.0 - c) * heat) * glow, 0.0, 1.0);
            };
            image.setPixelColor(x, y, QColor::fromRgbF(channel(r), channel(g), channel(b)));
        }
    }
    return image;
}

QImage timeSliderBar(BarLook look)
{
    return knob(TimeBarSize, look);
}

QImage balanceBar(BarLook look)
{
    return knob(BalanceBarSize, look);
}

} // namespace DashboardSliders

Slider *makeTimeSlider(QWidget *parent)
{
    using namespace DashboardSliders;
    // 2445 x 120 twips at 15 twips a pixel.
    return makeDashboardSlider(parent, "TimeSlider", QStringLiteral("Track Position Slider"),
                               QSize(163, 8), savedSettings(timeSliderProgress(), TimeBarSize, 0));
}

Slider *makeBalanceSlider(QWidget *parent)
{
    using namespace DashboardSliders;
    // 1215 x 120 twips at 15 twips a pixel.
    return makeDashboardSlider(parent, "Slider1", QStringLiteral("Balance"), QSize(81, 8),
                               savedSettings(QImage(), BalanceBarSize, 50));
}
