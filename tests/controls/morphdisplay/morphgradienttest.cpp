/*
 * Checks GradientImage::make and GradientImage::ramp against a per-channel integer ramp computed
 * here by hand. Each pixel must equal one entry of that ramp from the first colour to the second.
 * The angle picks the direction, and MiddleOut folds the ramp so it turns back toward its start.
 * The cases cover 1 x 1 images, the axis directions, a diagonal, an even MiddleOut ramp and empty
 * sizes.
 */
#include "controls/morphdisplay/gradientimage.h"

#include <QTest>

using Shape = GradientImage::Shape;

namespace {

// Entry i of the one-way ramp of length n from a to b, per channel.
QRgb step(QRgb a, QRgb b, int i, int n)
{
    // Integer division truncates toward zero, and n must be at least 2 or it divides by zero.
    // Example for kRed to kBlue with i = 2 and n = 5: red is 200 + (-200 * 2) / 5 = 120, green is
    // 10 + 20 * 2 / 5 = 18, and blue is 0 + 250 * 2 / 5 = 100.
    auto ch = [&](int (*get)(QRgb)) { return get(a) + (get(b) - get(a)) * i / (n - 1); };
    return qRgb(ch(qRed), ch(qGreen), ch(qBlue));
}

void compareRow(const QImage &image, int y, QRgb expected)
{
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(QColor(image.pixel(x, y)), QColor(expected));
}

void compareColumn(const QImage &image, int x, QRgb expected)
{
    for (int y = 0; y < image.height(); ++y)
        QCOMPARE(QColor(image.pixel(x, y)), QColor(expected));
}

const QRgb kRed = qRgb(200, 10, 0);
const QRgb kBlue = qRgb(0, 30, 250);

} // namespace

class MorphGradientTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void oneByOneIsTheAverage_data()
    {
        QTest::addColumn<QRgb>("first");
        QTest::addColumn<QRgb>("second");
        QTest::addColumn<float>("angle");
        QTest::addColumn<QRgb>("expected");
        // Each colour is halved before adding, each dropping its lowest bit.
        QTest::newRow("odd channels") << qRgb(11, 21, 31) << qRgb(101, 1, 255) << 90.0f
                                      << qRgb(5 + 50, 10 + 0, 15 + 127);
        // Each 255 halves to 127, so two whites sum to 254 and a 1 x 1 white gradient comes out
        // one step darker.
        QTest::newRow("another angle") << qRgb(255, 255, 255) << qRgb(255, 255, 255) << 33.0f
                                       << qRgb(254, 254, 254);
    }

    void oneByOneIsTheAverage()
    {
        QFETCH(QRgb, first);
        QFETCH(QRgb, second);
        QFETCH(float, angle);
        QFETCH(QRgb, expected);
        // A single pixel must average the two colours the same way for both shapes, whatever the
        // angle.
        for (Shape shape : {Shape::OneWay, Shape::MiddleOut}) {
            const QImage g = GradientImage::make(1, 1, first, second, angle, shape);
            QCOMPARE(QColor(g.pixel(0, 0)), QColor(expected));
        }
    }

    void angle90RunsBottomToTop()
    {
        // Over 5 rows at 90 degrees, the bottom row (4) is entry 0, the top row (0) is entry 4 and
        // the middle row is entry 2. Every pixel of a row must match.
        const QImage g = GradientImage::make(3, 5, kRed, kBlue, 90, Shape::OneWay);
        compareRow(g, 4, kRed);
        compareRow(g, 2, step(kRed, kBlue, 2, 5));
        compareRow(g, 0, kBlue);
    }

    void angle90MiddleOutOddHeight()
    {
        // Bottom the first colour, the middle row the second, the top the ramp's second step.
        const QImage g = GradientImage::make(3, 5, kRed, kBlue, 90, Shape::MiddleOut);
        compareRow(g, 4, kRed);
        // Read upward, the expected entries are 0, 2, 4 and then 3, 1. An odd height climbs by
        // even steps to the peak and comes back down by odd steps.
        compareRow(g, 3, step(kRed, kBlue, 2, 5));
        compareRow(g, 2, kBlue);
        compareRow(g, 1, step(kRed, kBlue, 3, 5));
        compareRow(g, 0, step(kRed, kBlue, 1, 5));
    }

    void otherDirections()
    {
        // 0 degrees runs left to right, 180 right to left and 270 top to bottom. Only the end
        // columns or rows are checked.
        const QImage right = GradientImage::make(4, 2, kRed, kBlue, 0, Shape::OneWay);
        compareColumn(right, 0, kRed);
        compareColumn(right, 3, kBlue);
        const QImage left = GradientImage::make(4, 2, kRed, kBlue, 180, Shape::OneWay);
        compareColumn(left, 0, kBlue);
        compareColumn(left, 3, kRed);
        const QImage down = GradientImage::make(2, 4, kRed, kBlue, 270, Shape::OneWay);
        compareRow(down, 0, kRed);
        compareRow(down, 3, kBlue);
        // -270 is 90 by another name.
        QCOMPARE(GradientImage::make(5, 7, kRed, kBlue, -270, Shape::OneWay),
                 GradientImage::make(5, 7, kRed, kBlue, 90, Shape::OneWay));
    }

    void diagonalStaysOnTheRamp()
    {
        // At 45 degrees over 40 x 40 the ramp is round(40 sqrt 2) = 57 long and pixel
        // (x, y) takes entry (707 x + 707 (39 - y)) div 1000.
        const QImage g = GradientImage::make(40, 40, kRed, kBlue, 45, Shape::OneWay);
        QCOMPARE(QColor(g.pixel(0, 39)), QColor(kRed));
        // Traced through the formula above: (39, 0) gives (707 * 39 + 707 * 39) div 1000 = 55146
        // div 1000 = 55. (20, 20) gives (14140 + 13433) div 1000 = 27.
        QCOMPARE(QColor(g.pixel(39, 0)), QColor(step(kRed, kBlue, 55, 57)));
        QCOMPARE(QColor(g.pixel(20, 20)), QColor(step(kRed, kBlue, 27, 57)));
    }

    void evenMiddleOutEndsWhereItBegan()
    {
        // An even length of 6 uses entries 0, 2, 4 and then repeats them backwards. The peak
        // appears twice, the last entry equals the first, and entry 5 (pure kBlue) never appears.
        const auto r = GradientImage::ramp(6, kRed, kBlue, Shape::MiddleOut);
        QCOMPARE(int(r.size()), 6);
        const QList<int> order{0, 2, 4, 4, 2, 0};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(QColor(r[std::size_t(i)]), QColor(step(kRed, kBlue, order[i], 6)));
    }

    void emptySizesMakeNothing()
    {
        // A zero or negative width or height must give a null image rather than a drawing.
        QVERIFY(GradientImage::make(0, 5, kRed, kBlue, 90, Shape::OneWay).isNull());
        QVERIFY(GradientImage::make(5, -1, kRed, kBlue, 90, Shape::OneWay).isNull());
    }
};

// QTEST_APPLESS_MAIN runs the tests without creating an application object, which is enough
// because these tests only build and read QImages.
QTEST_APPLESS_MAIN(MorphGradientTest)
#include "morphgradienttest.moc"
