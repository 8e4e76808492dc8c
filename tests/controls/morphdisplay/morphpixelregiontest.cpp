#include "controls/morphdisplay/pixelregion.h"

#include <QTest>

#include <vector>

namespace {

// The region drawn as rows of '#' and '.', from (0, 0) to size.
QStringList picture(const PixelRegion &r, QSize size)
{
    QStringList rows;
    for (int y = 0; y < size.height(); ++y) {
        QString row;
        for (int x = 0; x < size.width(); ++x)
            row += r.contains(x, y) ? u'#' : u'.';
        rows << row;
    }
    return rows;
}

const QRect kAll(-100, -100, 300, 300);

} // namespace

class MorphPixelRegionTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void polygonCoverage_data()
    {
        QTest::addColumn<std::vector<QPoint>>("points");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("square: far edges excluded")
            << std::vector<QPoint>{{0, 0}, {3, 0}, {3, 2}, {0, 2}} << QSize(4, 3)
            << QStringList{"###.", "###.", "...."};
        // A centre on a right edge is out, on a left edge in.
        QTest::newRow("centre on a right edge")
            << std::vector<QPoint>{{0, 0}, {4, 0}, {0, 4}} << QSize(4, 4)
            << QStringList{"###.", "##..", "#...", "...."};
        QTest::newRow("centre on a left edge")
            << std::vector<QPoint>{{0, 0}, {4, 0}, {4, 4}} << QSize(4, 4)
            << QStringList{"####", ".###", "..##", "...#"};
        // Twice round the same square: winding 2 is inside (even-odd would leave it empty).
        QTest::newRow("winding rule")
            << std::vector<QPoint>{{0, 0}, {3, 0}, {3, 3}, {0, 3}, {0, 0}, {3, 0}, {3, 3}, {0, 3}}
            << QSize(3, 3) << QStringList{"###", "###", "###"};
        // The horizontal hexagon of a segment 8 long and 4 thick.
        QTest::newRow("horizontal hexagon 8 x 4")
            << std::vector<QPoint>{{0, 2}, {2, 4}, {6, 4}, {8, 2}, {8, 1}, {7, 0}, {1, 0}, {0, 1}}
            << QSize(9, 5) << QStringList{"#######..", "########.", "#######..", ".#####...", "........."};
    }

    void polygonCoverage()
    {
        QFETCH(std::vector<QPoint>, points);
        QFETCH(QSize, size);
        QFETCH(QStringList, expected);
        QCOMPARE(picture(PixelRegion::polygon(points), size), expected);
    }

    void roundedCorners()
    {
        // A radius of 0 removes nothing.
        QCOMPARE(PixelRegion::roundedRect(0, 0, 30, 20, 0, 0, 0, 0, kAll).pixelCount(), 600);

        // Radius 10 at the top left: the circle of centre (10, 10) keeps row 0 from x = 7.
        const PixelRegion tl = PixelRegion::roundedRect(0, 0, 30, 20, 10, 0, 0, 0, kAll);
        QVERIFY(!tl.contains(6, 0));
        QVERIFY(tl.contains(7, 0));
        QVERIFY(!tl.contains(0, 6));
        QVERIFY(tl.contains(0, 7));
        QVERIFY(tl.contains(29, 0));
        QVERIFY(tl.contains(0, 19));
        QVERIFY(tl.contains(29, 19));

        // The right and bottom circles sit one pixel further out: radius 10 at the bottom
        // right (centre 21, 11) keeps row 19 up to x = 25 and column 29 down to y = 15.
        const PixelRegion br = PixelRegion::roundedRect(0, 0, 30, 20, 0, 0, 0, 10, kAll);
        QVERIFY(br.contains(25, 19));
        QVERIFY(!br.contains(26, 19));
        QVERIFY(br.contains(29, 15));
        QVERIFY(!br.contains(29, 16));
    }

    void frameIsTheOnePixelEdge()
    {
        const PixelRegion r = PixelRegion::rect(0, 0, 4, 3).frame();
        QCOMPARE(picture(r, QSize(4, 3)), (QStringList{"####", "#..#", "####"}));
    }

    void subtractAndCopy()
    {
        const PixelRegion ring = PixelRegion::rect(0, 0, 5, 5).subtracted(PixelRegion::rect(1, 1, 4, 4));
        QCOMPARE(ring.pixelCount(), 16);

        QImage source(5, 5, QImage::Format_RGB32);
        source.fill(qRgb(1, 2, 3));
        QImage dest(5, 5, QImage::Format_RGB32);
        dest.fill(qRgb(9, 9, 9));
        // Moved one right, so one column falls off the image and is skipped.
        ring.copy(dest, QPoint(1, 0), source, dest.rect(), QPoint(0, 0));
        QCOMPARE(dest.pixel(1, 0), qRgb(1, 2, 3));
        QCOMPARE(dest.pixel(0, 0), qRgb(9, 9, 9));
        QCOMPARE(dest.pixel(2, 2), qRgb(9, 9, 9));
    }
};

QTEST_APPLESS_MAIN(MorphPixelRegionTest)
#include "morphpixelregiontest.moc"
