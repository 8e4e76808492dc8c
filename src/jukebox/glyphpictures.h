#pragma once

#include <QHash>
#include <QImage>
#include <QPoint>
#include <QRawFont>
#include <QRgb>
#include <functional>

class QFont;
class QPaintDevice;
class QPainter;

// Large text drawn from a picture of each glyph, made once. Qt turns text above its glyph
// cache's size (64 pixels) into outlines and fills them on every paint; a read-out that
// changes every second would pay that each time, where copying a few pictures costs
// little. Each picture is made at the fraction of a pixel where Qt's own drawing puts that
// glyph, and placed at the same whole pixel, so the text looks as Qt draws it.
class GlyphPictures
{
public:
    using Drawing = std::function<void(QPainter &)>;

    // Whether `font` on `device` is drawn as outlines, so that pictures pay.
    static bool pay(const QFont &font, const QPaintDevice &device);

    // Draws what `drawing` would draw with `painter`, which paints on `device`, where that is
    // plain text in solid colours; false, having drawn nothing, where it is not.
    bool draw(QPainter &painter, const QPaintDevice &device, const Drawing &drawing);

    int size() const { return int(pictures_.size()); } // pictures made and kept

private:
    struct Picture
    {
        QImage image;
        QPoint offset; // of the image's top left from the glyph's whole-pixel origin
    };

    const Picture &picture(const QRawFont &font, quint32 glyph, int sixtyFourthsX, int sixtyFourthsY, QRgb colour);

    QHash<quint64, Picture> pictures_; // by glyph, fraction of a pixel and colour slot
    QRawFont font_;                    // the font the pictures are of
    QList<QRgb> colours_;              // the colours they are in; the slot is the index
};
