#include "platform/programicon.h"

#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <array>

namespace {

constexpr std::array kSizes{16, 22, 24, 32, 48, 64, 128, 256}; // pixels

QPixmap drawIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0); // drawn on a 64 x 64 grid

    QLinearGradient face(0, 0, 0, 64);
    face.setColorAt(0, QColor(0x2a, 0x2e, 0x36));
    face.setColorAt(1, QColor(0x10, 0x12, 0x16));
    p.setPen(QPen(QColor(0x5a, 0x60, 0x6a), 1.5));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(1.5, 1.5, 61, 61), 11, 11);

    const QPointF centre(32, 35);
    const std::array<QPointF, 3> ends{QPointF(13, 13), QPointF(51, 13), QPointF(32, 56)};
    QPainterPath arms;
    for (const QPointF &end : ends) {
        arms.moveTo(centre);
        arms.lineTo(end);
    }
    // The glow is a few widening, fading strokes under a white-hot core.
    const std::array<std::pair<qreal, int>, 3> glow{{{13.0, 40}, {9.0, 80}, {6.0, 150}}};
    for (const auto &[width, alpha] : glow) {
        p.setPen(QPen(QColor(255, 170, 40, alpha), width, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(arms);
    }
    p.setPen(QPen(QColor(255, 250, 220), 3.0, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arms);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9a, 0xa0, 0xa8));
    for (const QPointF &end : ends)
        p.drawEllipse(end, 4.0, 4.0);
    return pixmap;
}

// Kept to the end of the process: pixmaps must not outlive the application object.
const QIcon &drawnIcon()
{
    static const QIcon *icon = [] {
        auto *drawn = new QIcon;
        for (int size : kSizes)
            drawn->addPixmap(drawIcon(size));
        return drawn;
    }();
    return *icon;
}

// Drawing all sizes takes a while, and at start-up nothing shows the icon before the
// window does: the sizes are drawn the first time anything asks for them.
class DrawnOnDemand : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        drawnIcon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return drawnIcon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // `size` is in device pixels: the drawn sizes are asked as they are.
        return drawnIcon().pixmap(size, 1.0, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return drawnIcon().availableSizes(mode, state);
    }
    bool isNull() override { return false; }
    QString key() const override { return QStringLiteral("vantrel-drawn"); }
    QIconEngine *clone() const override { return new DrawnOnDemand; }
};

} // namespace

QIcon programIcon()
{
    return QIcon(new DrawnOnDemand);
}
