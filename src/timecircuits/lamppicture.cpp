#include "timecircuits/lamppicture.h"

#include "platform/designsurface.h"

#include <QPainter>
#include <QRadialGradient>

namespace {

// Where the dashboard draws a colon's two lit lamps, in twips from the picture's corner;
// the grey lamps are a little larger so no lit rim shows around them.
const QRectF kColonLamps[2] = {QRectF(30, 20, 200, 200), QRectF(30, 260, 200, 200)};
constexpr double kCoverMargin = 12; // twips

void drawGreyLamp(QPainter &p, const QRectF &r)
{
    QRadialGradient g(r.center() - QPointF(r.width() * 0.15, r.height() * 0.15), r.width() * 0.6);
    g.setColorAt(0, QColor(150, 150, 150));
    g.setColorAt(0.7, QColor(85, 85, 88));
    g.setColorAt(1, QColor(40, 40, 42));
    p.setPen(QPen(QColor(10, 10, 10), 14));
    p.setBrush(g);
    p.drawEllipse(r);
}

void drawLitOval(QPainter &p, const QRectF &r)
{
    QRadialGradient g(r.center(), r.width() / 2);
    g.setColorAt(0, QColor(255, 255, 255));
    g.setColorAt(0.55, QColor(255, 255, 235));
    g.setColorAt(0.85, QColor(230, 225, 190));
    g.setColorAt(1, QColor(120, 115, 90));
    p.setPen(QPen(QColor(10, 10, 10), 14));
    p.setBrush(g);
    p.drawEllipse(r.adjusted(7, 7, -7, -7));
}

} // namespace

LampPicture::LampPicture(Kind kind, QWidget *parent) : QWidget(parent), kind_(kind) {}

void LampPicture::setDrawn(bool drawn)
{
    if (drawn == drawn_)
        return;
    drawn_ = drawn;
    // Not drawing, it lets clicks through to what lies beneath, as a hidden one would.
    setAttribute(Qt::WA_TransparentForMouseEvents, !drawn);
    update();
}

QImage LampPicture::render(const QSize &size) const
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRect design = DesignSurface::designRect(this);
    if (!design.isValid() || size.isEmpty())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(double(size.width()) / design.width(), double(size.height()) / design.height());
    if (kind_ == Kind::LitEntry) {
        drawLitOval(p, QRectF(0, 0, design.width(), design.height()));
        return image;
    }
    for (const QRectF &lamp : kColonLamps)
        drawGreyLamp(p, lamp.adjusted(-kCoverMargin, -kCoverMargin, kCoverMargin, kCoverMargin));
    return image;
}

void LampPicture::paintEvent(QPaintEvent *)
{
    if (!drawn_ || !DesignSurface::designRect(this).isValid())
        return;
    // Drawn once for each size: a blink then only copies it, while gradients painted
    // straight onto the window cost Qt's painting threads a wake-up each time.
    const qreal ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (cache_.size() != pixels || cache_.devicePixelRatio() != ratio) {
        cache_ = render(pixels);
        cache_.setDevicePixelRatio(ratio);
    }
    QPainter p(this);
    p.drawImage(0, 0, cache_);
}
