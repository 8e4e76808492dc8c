#include "jukebox/glyphpictures.h"

#include <QFont>
#include <QGlyphRun>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <QTextLayout>
#include <cmath>
#include <vector>

namespace {

// Qt draws glyphs up to this many pixels high from its own cache, and larger ones as
// outlines (QT_MAX_CACHED_GLYPH_SIZE may change it; the program does not).
constexpr int kLargestCachedGlyph = 64;
// Where a glyph may start within a pixel: Qt places text to the 64th of a pixel, and
// centring halves that.
constexpr int kFractions = 256;
// Pictures kept before they are all dropped; a read-out needs a few dozen.
constexpr int kMostPictures = 512;
constexpr int kMostColours = 256; // the key's colour slot has 8 bits

// A paint engine that draws nothing and keeps what text it was asked to draw, where and in
// which colour, and whether anything else was asked of it.
class TextRecorder final : public QPaintEngine
{
public:
    struct Item
    {
        QPointF origin; // of the first glyph, on the baseline
        QString text;
        QFont font;
        QRgb colour;
    };

    TextRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen_ = state.pen();
        if (state.state() & QPaintEngine::DirtyTransform)
            plainTransform_ = state.transform().isIdentity();
    }

    void drawTextItem(const QPointF &p, const QTextItem &item) override
    {
        if (pen_.brush().style() != Qt::SolidPattern || !plainTransform_ || item.renderFlags().toInt() != 0) {
            plain = false;
            return;
        }
        items.push_back({p, item.text(), item.font(), pen_.color().rgba()});
    }

    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { plain = false; }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { plain = false; }
    void drawPath(const QPainterPath &) override { plain = false; }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { plain = false; }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { plain = false; }
    void drawRects(const QRectF *, int) override { plain = false; }
    void drawRects(const QRect *, int) override { plain = false; }
    void drawLines(const QLineF *, int) override { plain = false; }
    void drawLines(const QLine *, int) override { plain = false; }
    void drawEllipse(const QRectF &) override { plain = false; }
    void drawPoints(const QPointF *, int) override { plain = false; }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { plain = false; }

    std::vector<Item> items;
    bool plain = true; // only solid text, untransformed

private:
    QPen pen_;
    bool plainTransform_ = true;
};

// The metrics of another device, painted with a TextRecorder: text is laid out there as it
// would be on that device.
class RecordingDevice final : public QPaintDevice
{
public:
    explicit RecordingDevice(const QPaintDevice &like) : like_(like) {}
    QPaintEngine *paintEngine() const override { return &engine; }

    mutable TextRecorder engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return like_.width();
        case PdmHeight: return like_.height();
        case PdmWidthMM: return like_.widthMM();
        case PdmHeightMM: return like_.heightMM();
        case PdmNumColors: return like_.colorCount();
        case PdmDepth: return like_.depth();
        case PdmDpiX: return like_.logicalDpiX();
        case PdmDpiY: return like_.logicalDpiY();
        case PdmPhysicalDpiX: return like_.physicalDpiX();
        case PdmPhysicalDpiY: return like_.physicalDpiY();
        case PdmDevicePixelRatio: return int(like_.devicePixelRatio());
        case PdmDevicePixelRatioScaled: return int(like_.devicePixelRatioF() * devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    const QPaintDevice &like_;
};

struct Placed
{
    QRawFont font;
    quint32 glyph;
    QPointF at; // the glyph's origin on the device
    QRgb colour;
};

// Where each glyph of the recorded text goes: the positions Qt's text layout gives within
// each piece of text, from the piece's origin.
bool place(const std::vector<TextRecorder::Item> &items, const QPaintDevice &device, std::vector<Placed> &placed)
{
    for (const TextRecorder::Item &item : items) {
        QTextLayout layout(item.text, item.font, &device);
        QTextOption option;
        option.setWrapMode(QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid())
            line.setLineWidth(1e6);
        layout.endLayout();
        if (!line.isValid())
            continue;
        for (const QGlyphRun &run : line.glyphRuns()) {
            const QRawFont font = run.rawFont();
            if (!(font.pixelSize() > kLargestCachedGlyph))
                return false; // Qt draws it from its own cache, its own way
            const QList<quint32> glyphs = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            for (qsizetype i = 0; i < glyphs.size(); ++i)
                placed.push_back({font, glyphs[i], item.origin + QPointF(positions[i].x(), positions[i].y() - line.ascent()),
                                  item.colour});
        }
    }
    return true;
}

} // namespace

bool GlyphPictures::pay(const QFont &font, const QPaintDevice &device)
{
    const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device.logicalDpiY() / 72.0;
    return pixels > kLargestCachedGlyph;
}

bool GlyphPictures::draw(QPainter &painter, const QPaintDevice &device, const Drawing &drawing)
{
    // Pictures are of device pixels: a scaled or rotated painter, a partly transparent one or
    // a high-density device draws the text itself.
    const QTransform &t = painter.worldTransform();
    if (t.type() > QTransform::TxTranslate || t.dx() != std::floor(t.dx()) || t.dy() != std::floor(t.dy()) ||
        painter.opacity() != 1.0 || device.devicePixelRatioF() != 1.0)
        return false;

    RecordingDevice recorder(device);
    {
        QPainter p(&recorder);
        p.setFont(painter.font());
        p.setPen(painter.pen());
        p.setLayoutDirection(painter.layoutDirection());
        drawing(p);
    }
    std::vector<Placed> placed;
    if (!recorder.engine.plain || !place(recorder.engine.items, device, placed))
        return false;

    for (const Placed &g : placed) {
        if (g.font != font_) {
            pictures_.clear();
            colours_.clear();
            font_ = g.font;
        }
        const double x = std::floor(g.at.x());
        const double y = std::floor(g.at.y());
        const int fx = std::min(int(std::lround((g.at.x() - x) * kFractions)), kFractions - 1);
        const int fy = std::min(int(std::lround((g.at.y() - y) * kFractions)), kFractions - 1);
        const Picture &pic = picture(g.font, g.glyph, fx, fy, g.colour);
        painter.drawImage(QPoint(int(x), int(y)) + pic.offset, pic.image);
    }
    return true;
}

const GlyphPictures::Picture &GlyphPictures::picture(const QRawFont &font, quint32 glyph, int fx, int fy, QRgb colour)
{
    if (pictures_.size() >= kMostPictures) {
        pictures_.clear();
        colours_.clear();
    }
    qsizetype slot = colours_.indexOf(colour);
    if (slot < 0) {
        if (colours_.size() >= kMostColours) {
            pictures_.clear();
            colours_.clear();
        }
        colours_.push_back(colour);
        slot = colours_.size() - 1;
    }
    const quint64 key = quint64(glyph) | quint64(fx) << 32 | quint64(fy) << 40 | quint64(slot) << 48;
    if (auto it = pictures_.constFind(key); it != pictures_.cend())
        return *it;

    // Room on every side for what antialiasing touches beyond the outline's bounds.
    const QRectF bounds = font.boundingRect(glyph);
    const QPoint offset(int(std::floor(bounds.left())) - 2, int(std::floor(bounds.top())) - 2);
    const QSize size(int(std::ceil(bounds.right())) + 3 - offset.x(), int(std::ceil(bounds.bottom())) + 3 - offset.y());
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(QColor::fromRgba(colour));
    // The fraction goes into the painter's transform, as the text's origin does when Qt
    // fills a glyph's outline, so the outline meets the pixels as it does there.
    p.translate(double(fx) / kFractions - offset.x(), double(fy) / kFractions - offset.y());
    QGlyphRun run;
    run.setRawFont(font);
    run.setGlyphIndexes({glyph});
    run.setPositions({QPointF(0, 0)});
    p.drawGlyphRun(QPointF(0, 0), run);
    p.end();
    return *pictures_.insert(key, Picture{image, offset});
}
