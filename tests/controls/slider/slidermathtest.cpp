/*
 * Table-driven tests for the pure `SliderMath` functions. They cover rounding a double to a 32-bit
 * integer, mapping between slider values and pixel offsets in both orientations, placing a bar
 * under the pointer within the track, and limiting a drawn offset to 16 bits. Each `_data` slot
 * builds named rows and the slot of the same name fetches them and compares one call's result.
 * Functions that may produce no result are passed through `orNone`, so an empty optional compares
 * equal to the `None` sentinel.
 */
#include "controls/slider/slidermath.h"

#include <QTest>
#include <limits>

using SliderMath::Orientation;

namespace {
constexpr qint32 IntMin = std::numeric_limits<qint32>::min();
constexpr qint32 IntMax = std::numeric_limits<qint32>::max();
// Stands for "no result" in the tables.
constexpr qint64 None = std::numeric_limits<qint64>::min();

// The result is widened to qint64 so the sentinel lies outside every qint32 value, and an empty
// result can never be mistaken for IntMin.
qint64 orNone(std::optional<qint32> v)
{
    return v ? qint64(*v) : None;
}
} // namespace

class SliderMathTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Only exact ties go to the even neighbour: 0.5 gives 0 and 2.5 gives 2, while 2.5000001 gives
    // 3. 2147483647.4 still rounds into range, but 2147483648.0, -2147483649.0, NaN and infinity
    // yield no result.
    void roundToInt32_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("half down to even") << 0.5 << qint64(0);
        QTest::newRow("half up to even") << 1.5 << qint64(2);
        QTest::newRow("two and a half") << 2.5 << qint64(2);
        QTest::newRow("negative half") << -1.5 << qint64(-2);
        QTest::newRow("just above half") << 2.5000001 << qint64(3);
        QTest::newRow("largest") << 2147483647.4 << qint64(IntMax);
        QTest::newRow("too large") << 2147483648.0 << None;
        QTest::newRow("too small") << -2147483649.0 << None;
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << None;
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << None;
    }
    void roundToInt32()
    {
        QFETCH(double, x);
        QFETCH(qint64, expected);
        QCOMPARE(orNone(SliderMath::roundToInt32(x)), expected);
    }

    // Horizontal rows follow (value - min) * travel / (max - min), rounded half to even. For
    // example 1 * 134 / 4 = 33.5 gives 34, and 3 * 134 / 4 = 100.5 gives 100. Vertical rows mirror
    // this as travel minus that amount, so value 25 on 0..100 with travel 100 gives 75.
    void offsetForValue_data()
    {
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<qint32>("value");
        QTest::addColumn<qint32>("min");
        QTest::addColumn<qint32>("max");
        QTest::addColumn<qint32>("travel");
        QTest::addColumn<qint64>("expected");
        const auto H = Orientation::Horizontal;
        const auto V = Orientation::Vertical;
        QTest::newRow("start") << H << 0 << 0 << 100 << 134 << qint64(0);
        QTest::newRow("end") << H << 100 << 0 << 100 << 134 << qint64(134);
        QTest::newRow("balance centre") << H << 50 << 0 << 100 << 68 << qint64(34);
        QTest::newRow("33.5 rounds up to even") << H << 1 << 0 << 4 << 134 << qint64(34);
        QTest::newRow("100.5 rounds down to even") << H << 3 << 0 << 4 << 134 << qint64(100);
        QTest::newRow("negative min") << H << 0 << -50 << 50 << 100 << qint64(50);
        QTest::newRow("value beyond max is not clamped") << H << 200 << 0 << 100 << 50 << qint64(100);
        // An empty range has nothing to divide by, so no offset exists.
        QTest::newRow("max equals min fails") << H << 5 << 5 << 5 << 100 << None;
        // max - min here is 2^32 - 1, which does not fit in qint32, so the mapping must work in a
        // wider type to reach 100.
        QTest::newRow("full 32-bit range") << H << IntMax << IntMin << IntMax << 100 << qint64(100);
        // IntMax * 2 / 1 exceeds qint32, so the result is reported as missing rather than wrapped.
        QTest::newRow("result too large fails") << H << IntMax << 0 << 1 << 2 << None;
        QTest::newRow("vertical max at top") << V << 100 << 0 << 100 << 100 << qint64(0);
        QTest::newRow("vertical min at bottom") << V << 0 << 0 << 100 << 100 << qint64(100);
        QTest::newRow("vertical quarter") << V << 25 << 0 << 100 << 100 << qint64(75);
        QTest::newRow("vertical symmetric top") << V << 50 << -50 << 50 << 100 << qint64(0);
        QTest::newRow("vertical symmetric bottom") << V << -50 << -50 << 50 << 100 << qint64(100);
        QTest::newRow("vertical raised min top") << V << 110 << 10 << 110 << 100 << qint64(0);
        QTest::newRow("vertical raised min bottom") << V << 10 << 10 << 110 << 100 << qint64(100);
    }
    void offsetForValue()
    {
        QFETCH(Orientation, orientation);
        QFETCH(qint32, value);
        QFETCH(qint32, min);
        QFETCH(qint32, max);
        QFETCH(qint32, travel);
        QFETCH(qint64, expected);
        QCOMPARE(orNone(SliderMath::offsetForValue(orientation, value, min, max, travel)), expected);
    }

    // The inverse mapping is min + offset * (max - min) / travel, rounded half to even. Row "track
    // seconds" gives 33 * 240 / 134 = 59.1, so 59. Vertical rows measure from the top, so offset 0
    // gives max and offset travel gives min.
    void valueForOffset_data()
    {
        QTest::addColumn<Orientation>("orientation");
        QTest::addColumn<qint32>("offset");
        QTest::addColumn<qint32>("min");
        QTest::addColumn<qint32>("max");
        QTest::addColumn<qint32>("travel");
        QTest::addColumn<qint64>("expected");
        const auto H = Orientation::Horizontal;
        const auto V = Orientation::Vertical;
        QTest::newRow("start") << H << 0 << 0 << 100 << 134 << qint64(0);
        QTest::newRow("end") << H << 134 << 0 << 100 << 134 << qint64(100);
        QTest::newRow("middle") << H << 67 << 0 << 100 << 134 << qint64(50);
        QTest::newRow("track seconds") << H << 33 << 0 << 240 << 134 << qint64(59);
        QTest::newRow("0.5 rounds down to even") << H << 1 << 0 << 4 << 8 << qint64(0);
        QTest::newRow("1.5 rounds up to even") << H << 3 << 0 << 4 << 8 << qint64(2);
        QTest::newRow("negative min") << H << 50 << -50 << 50 << 100 << qint64(0);
        QTest::newRow("full 32-bit range") << H << 100 << IntMin << IntMax << 100 << qint64(IntMax);
        // A zero travel has nothing to divide by and fails.
        QTest::newRow("no travel fails") << H << 0 << 0 << 100 << 0 << None;
        // A negative travel does not fail: offset 0 still maps to min.
        QTest::newRow("track shorter than bar") << H << 0 << 0 << 100 << -5 << qint64(0);
        QTest::newRow("vertical top") << V << 0 << 0 << 100 << 100 << qint64(100);
        QTest::newRow("vertical bottom") << V << 100 << 0 << 100 << 100 << qint64(0);
        QTest::newRow("vertical symmetric top") << V << 0 << -50 << 50 << 100 << qint64(50);
        QTest::newRow("vertical raised min top") << V << 0 << 10 << 110 << 100 << qint64(110);
        QTest::newRow("vertical raised min bottom") << V << 100 << 10 << 110 << 100 << qint64(10);
    }
    void valueForOffset()
    {
        QFETCH(Orientation, orientation);
        QFETCH(qint32, offset);
        QFETCH(qint32, min);
        QFETCH(qint32, max);
        QFETCH(qint32, travel);
        QFETCH(qint64, expected);
        QCOMPARE(orNone(SliderMath::valueForOffset(orientation, offset, min, max, travel)), expected);
    }

    // The pointer position is rounded half to even first, then half the bar (integer division) is
    // subtracted, and the result is clamped to 0..track - bar. For example 51.5 rounds to 52, and
    // 52 - 5 = 47. With the odd bar 13, 40 - 6 = 34.
    void clampedOffset_data()
    {
        QTest::addColumn<double>("along");
        QTest::addColumn<qint32>("track");
        QTest::addColumn<qint32>("bar");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("centred on pointer") << 50.0 << 110 << 10 << 45;
        QTest::newRow("pointer half rounds to even") << 50.5 << 110 << 10 << 45;
        QTest::newRow("pointer 51.5 rounds to 52") << 51.5 << 110 << 10 << 47;
        QTest::newRow("at end limit") << 105.0 << 110 << 10 << 100;
        QTest::newRow("past end") << 108.0 << 110 << 10 << 100;
        QTest::newRow("far past end") << 1e12 << 110 << 10 << 100;
        QTest::newRow("near start") << 2.0 << 110 << 10 << 0;
        QTest::newRow("before start") << -30.0 << 110 << 10 << 0;
        QTest::newRow("odd bar, middle") << 40.0 << 81 << 13 << 34;
        QTest::newRow("odd bar, end") << 80.0 << 81 << 13 << 68;
        QTest::newRow("odd bar, start") << 0.0 << 81 << 13 << 0;
        // Here track - bar is -5, and the expected 0 shows the lower bound wins.
        QTest::newRow("track shorter than bar") << 3.0 << 5 << 10 << 0;
    }
    void clampedOffset()
    {
        QFETCH(double, along);
        QFETCH(qint32, track);
        QFETCH(qint32, bar);
        QFETCH(qint32, expected);
        QCOMPARE(SliderMath::clampedOffset(along, track, bar), expected);
    }

    // Offsets outside the qint16 range become 0 rather than being saturated to the nearest limit.
    void drawnOffset_data()
    {
        QTest::addColumn<qint32>("offset");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("inside") << 134 << 134;
        QTest::newRow("16-bit largest") << 32767 << 32767;
        QTest::newRow("beyond 16 bits") << 32768 << 0;
        QTest::newRow("16-bit smallest") << -32768 << -32768;
        QTest::newRow("below 16 bits") << -32769 << 0;
    }
    void drawnOffset()
    {
        QFETCH(qint32, offset);
        QFETCH(qint32, expected);
        QCOMPARE(SliderMath::drawnOffset(offset), expected);
    }
};

// Every function under test is free of widgets, so the test runs without constructing an
// application object.
QTEST_APPLESS_MAIN(SliderMathTest)
#include "slidermathtest.moc"
