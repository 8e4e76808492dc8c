#include "jukebox/glyphpictures.h"
#include "jukebox/readoutlabel.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

// Large text drawn from glyph pictures looks as Qt draws it: the same pixels, give or take
// the rounding of a blend at the glyphs' edges, wherever the text falls within a pixel.
class GlyphPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void drawsAsQtDoes_data();
    void drawsAsQtDoes();
    void smallTextIsLeftToQt();
    void readoutKeepsItsPictures();
};

namespace {

// A background that is not one colour, so that a glyph blended wrongly onto it shows.
QImage background(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&image);
    QLinearGradient g(0, 0, size.width(), size.height());
    g.setColorAt(0, QColor(20, 40, 160));
    g.setColorAt(1, QColor(200, 90, 10));
    p.fillRect(image.rect(), g);
    return image;
}

struct Difference
{
    int most = 0;   // the largest difference of one channel
    int pixels = 0; // pixels that differ at all
};

Difference compare(const QImage &a, const QImage &b)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int most = std::max({qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q))});
            d.most = std::max(d.most, most);
            d.pixels += most > 0;
        }
    }
    return d;
}

QFont fontOf(int pixels, bool italic)
{
    QFont font = QApplication::font();
    font.setPixelSize(pixels);
    font.setItalic(italic);
    return font;
}

} // namespace

void GlyphPicturesTest::drawsAsQtDoes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QRect>("rect");
    const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    // Odd heights centre the text on a half pixel; odd widths do for centred text.
    QTest::newRow("elapsed, left") << "00:07" << 90 << true << left << QRect(3, 2, 260, 81);
    QTest::newRow("total, left, odd height") << "/12:59" << 90 << true << left << QRect(0, 0, 300, 87);
    QTest::newRow("volume, right") << "100 %" << 77 << true << right << QRect(5, 1, 251, 80);
    QTest::newRow("upright, centred") << "/--:--" << 70 << false << int(Qt::AlignCenter) << QRect(2, 3, 301, 85);
    QTest::newRow("the same glyph twice") << "88" << 120 << true << left << QRect(1, 0, 200, 140);
}

void GlyphPicturesTest::drawsAsQtDoes()
{
    QFETCH(QString, text);
    QFETCH(int, pixels);
    QFETCH(bool, italic);
    QFETCH(int, alignment);
    QFETCH(QRect, rect);
    const QFont font = fontOf(pixels, italic);
    const QSize size = rect.adjusted(0, 0, 20, 20).size() + QSize(rect.x(), rect.y());

    QImage byQt = background(size);
    QImage byPictures = byQt.copy();
    const auto drawing = [&](QPainter &p) { p.drawText(rect, alignment | Qt::TextSingleLine | Qt::TextDontClip, text); };
    {
        QPainter p(&byQt);
        p.setFont(font);
        p.setPen(QColor(0x80, 0xff, 0x80));
        drawing(p);
    }
    GlyphPictures pictures;
    QVERIFY(GlyphPictures::pay(font, byPictures));
    // Twice: the second draws from the pictures the first made.
    for (int round = 0; round < 2; ++round) {
        QImage image = background(size);
        QPainter p(&image);
        p.setFont(font);
        p.setPen(QColor(0x80, 0xff, 0x80));
        QVERIFY(pictures.draw(p, image, drawing));
        p.end();
        byPictures = image;
    }
    QVERIFY(pictures.size() > 0);
    QVERIFY(pictures.size() <= text.size());
    QVERIFY2(byQt != background(size), "no text drawn");
    const Difference d = compare(byQt, byPictures);
    QVERIFY2(d.most <= 3, qPrintable(QStringLiteral("%1 pixels differ, by up to %2").arg(d.pixels).arg(d.most)));
}

void GlyphPicturesTest::smallTextIsLeftToQt()
{
    const QFont font = fontOf(40, true);
    QImage image = background(QSize(200, 60));
    QVERIFY(!GlyphPictures::pay(font, image));
    QPainter p(&image);
    p.setFont(font);
    GlyphPictures pictures;
    QVERIFY(!pictures.draw(p, image, [](QPainter &q) { q.drawText(QRect(0, 0, 200, 60), Qt::AlignLeft, QStringLiteral("00:07")); }));
    QCOMPARE(pictures.size(), 0);
}

void GlyphPicturesTest::readoutKeepsItsPictures()
{
    // A read-out counting seconds makes a picture of each new glyph once.
    ReadoutLabel label(QStringLiteral("00:07"));
    label.setGlyphs(ReadoutLabel::Glyphs::FromPictures);
    label.setFont(fontOf(90, true));
    label.setStyleSheet(QStringLiteral("color: #80ff80; background: transparent;"));
    label.resize(300, 100);
    label.grab();
    const int first = label.glyphPictures();
    QVERIFY(first >= 2); // "0", ":" and "7", unless two fall alike
    label.setText(QStringLiteral("00:08"));
    label.grab();
    QVERIFY(label.glyphPictures() > first);
    const int second = label.glyphPictures();
    label.setText(QStringLiteral("00:07"));
    label.grab();
    QCOMPARE(label.glyphPictures(), second);

    // A marquee's label leaves its text to Qt.
    ReadoutLabel title(QStringLiteral("/music/a.mp3"));
    title.setFont(fontOf(90, true));
    title.resize(900, 100);
    title.grab();
    QCOMPARE(title.glyphPictures(), 0);
}

QTEST_MAIN(GlyphPicturesTest)
#include "glyphpicturestest.moc"
