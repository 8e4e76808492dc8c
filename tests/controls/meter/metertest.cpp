/*
 * Checks a two-needle level meter: the needle end point computed for a level in each dial style 0
 * to 3, how the peaks of fed sample buffers move the needles, the twip layout of the two dials,
 * per-style needle colour and width, the corner colour painted only on style 2's dials, reading
 * and writing stored settings, and the painted surface. Samples reach the meter through GotData,
 * which moves the needles only on every second buffer, so the feed helper passes each buffer
 * twice. Sizes are in twips, and the surface and logical size are those sizes divided by 15.
 */
#include "controls/meter/meter.h"
#include "controls/meter/meterdials.h"

#include <QSignalSpy>
#include "meterbuffer.h"

#include <QTest>

#include <vector>

namespace {

using Side = MeterSide;

// meterBuffer builds the sample vector for GotData from one left and one right value, so rows read
// as buffer(left, right).
constexpr auto buffer = meterBuffer;

// Twice, so that the update counter lets the needles move.
void feed(Meter &meter, int left, int right)
{
    const std::vector<qint16> b = buffer(left, right);
    // The first call only advances the counter. The second moves both needles to this buffer's
    // peaks, as onlyEverySecondBufferMovesTheNeedles shows call by call.
    meter.GotData(b);
    meter.GotData(b);
}

// first is where silence leaves the needle, a level just above zero. last is the full-scale end.
QPoint first(int style) { return MeterStyles::endPoint(*MeterStyles::find(style), 1e-9); }
QPoint last(int style) { return MeterStyles::endPoint(*MeterStyles::find(style), 1.0); }

std::unique_ptr<Meter> makeMeter() { return std::make_unique<Meter>(); }

} // namespace

// Each slot is one QtTest case. The _data slots supply rows that the matching slot reads with
// QFETCH and QTEST.
class MeterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endPointForALevel_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<double>("level");
        QTest::addColumn<QPoint>("end");
        // The figures in the row names are intermediate values of the end-point calculation. The
        // exact halves 13.5 and 20.5 pin rounding half to even.
        QTest::newRow("style 0 at 0.1: 3.5 rounds to 4") << 0 << 0.1 << QPoint(25, 23);
        QTest::newRow("style 0 at 0.13: 4.55 rounds to 5, odd, 6") << 0 << 0.13 << QPoint(30, 20);
        QTest::newRow("style 1 at 0.5: 13.5 rounds to even 14") << 1 << 0.5 << QPoint(62, 22);
        QTest::newRow("style 3 at 0.5: 20.5 rounds to even 20") << 3 << 0.5 << QPoint(67, 34);
        QTest::newRow("style 2 at full scale") << 2 << 1.0 << QPoint(79, 41);
        QTest::newRow("style 3 at full scale") << 3 << 1.0 << QPoint(112, 50);
        // 1/32768 is the smallest non-zero sample magnitude. Style 3 then sits at (19, 55), the
        // designed rest point checked again after a style switch below.
        QTest::newRow("style 3 nearly silent") << 3 << 1 / 32768.0 << QPoint(19, 55);
    }
    void endPointForALevel()
    {
        QFETCH(int, style);
        QFETCH(double, level);
        QFETCH(QPoint, end);
        // Only styles 0 to 3 are looked up here, since find's result is dereferenced directly.
        QCOMPARE(MeterStyles::endPoint(*MeterStyles::find(style), level), end);
    }

    void peaksMoveTheNeedles_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("leftPeak");
        QTest::addColumn<int>("rightPeak");
        QTest::addColumn<QPoint>("leftEnd");
        QTest::addColumn<QPoint>("rightEnd");
        // Silence still reports a peak of 1, not 0, and leaves every style's needles at
        // first(style).
        for (int style = 0; style < 4; ++style)
            QTest::addRow("silence, style %d", style) << style << 0 << 0 << 1 << 1 << first(style) << first(style);
        // -32768 gives a peak of 32768, one above the largest positive sample, because the peak is
        // held wider than qint16. It still reaches full scale.
        QTest::newRow("-32768 on the left only") << 1 << -32768 << 0 << 32768 << 1 << last(1) << first(1);
        QTest::newRow("32767 on the right only") << 0 << 0 << 32767 << 1 << 32767 << first(0) << last(0);
        // 4260 and 3277 are 0.13 and 0.1 of 32768 (4259.8 and 3276.8 rounded), so the ends match
        // the first two endPointForALevel rows. The right channel's negative sample gives a
        // positive peak.
        QTest::newRow("0.13 left, 0.1 right") << 0 << 4260 << -3277 << 4260 << 3277 << QPoint(30, 20) << QPoint(25, 23);
        // 16384 is exactly half of 32768, so both ends match the style 1 half-scale row.
        QTest::newRow("half scale, style 1") << 1 << 16384 << -16384 << 16384 << 16384 << QPoint(62, 22) << QPoint(62, 22);
    }
    void peaksMoveTheNeedles()
    {
        QFETCH(int, style);
        QFETCH(int, left);
        QFETCH(int, right);
        auto meter = makeMeter();
        meter->setStyle(style);
        feed(*meter, left, right);
        QTEST(meter->peak(Side::Left), "leftPeak");
        QTEST(meter->peak(Side::Right), "rightPeak");
        QTEST(meter->needleEnd(Side::Left), "leftEnd");
        QTEST(meter->needleEnd(Side::Right), "rightEnd");
    }

    void onlyEverySecondBufferMovesTheNeedles()
    {
        auto meter = makeMeter();
        meter->setStyle(1);
        const QPoint rest = meter->needleEnd(Side::Left); // as designed
        QCOMPARE(rest, QPoint(40, 56));
        const int levels[] = {32767, 16384, 32767, 4260};
        // Call 1 leaves the needle at rest. Call 2 moves it to its own buffer's half-scale peak,
        // not the larger 32767 of call 1. Call 3 holds it, and call 4 moves it to 4260's level,
        // which style 1 puts at (30, 28).
        const QPoint expected[] = {rest, QPoint(62, 22), QPoint(62, 22), QPoint(30, 28)};
        for (int call = 0; call < 4; ++call) {
            const std::vector<qint16> b = buffer(levels[call], 0);
            meter->GotData(b);
            QCOMPARE(meter->needleEnd(Side::Left), expected[call]);
        }
    }

    void layout_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<int>("separation");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("rightDial");
        // Style 1's dial is 3840 x 1950 twips. Orientation 0 puts the dials side by side: the
        // width is 2 x 3840 plus the separation, and the right dial sits at x = 3840 plus the
        // separation (300 gives 7980 and 4140).
        QTest::newRow("style 1 side by side") << 1 << 0 << 0 << QSize(7680, 1950) << QPoint(3840, 0);
        QTest::newRow("style 1, 300 apart") << 1 << 0 << 300 << QSize(7980, 1950) << QPoint(4140, 0);
        // Orientation 1 stacks the dials: the height is 2 x 1950 + 300 = 4200, with the right dial
        // at y = 1950 + 300.
        QTest::newRow("style 1 stacked, 300 apart") << 1 << 1 << 300 << QSize(3840, 4200) << QPoint(0, 2250);
        // Any orientation other than 0, here -7, stacks. Style 2's dial is a 1380-twip square.
        QTest::newRow("style 2, any other orientation") << 2 << -7 << 0 << QSize(1380, 2760) << QPoint(0, 1380);
        QTest::newRow("style 0") << 0 << 0 << 0 << QSize(3150, 1020) << QPoint(1575, 0);
        // Styles outside 0 to 3 have no dials, so the size and dial position are zero whatever the
        // separation.
        QTest::newRow("style 5: nothing") << 5 << 0 << 300 << QSize(0, 0) << QPoint(0, 0);
        QTest::newRow("style -1: nothing") << -1 << 0 << 0 << QSize(0, 0) << QPoint(0, 0);
    }
    void layout()
    {
        QFETCH(int, style);
        QFETCH(int, orientation);
        QFETCH(int, separation);
        QFETCH(QSize, size);
        auto meter = makeMeter();
        // The spy records every sizeTwipsChanged emission, so the last reported size can be
        // checked against sizeTwips.
        QSignalSpy resized(meter.get(), &Meter::sizeTwipsChanged);
        meter->setStyle(style);
        meter->setOrientation(orientation);
        meter->setSeparation(separation);
        QCOMPARE(meter->sizeTwips(), size);
        QTEST(meter->dialTwips(Side::Right).topLeft(), "rightDial");
        // A control placed without settings has style 0's size.
        QCOMPARE(resized.isEmpty() ? QSize(3150, 1020) : resized.last().at(0).toSize(), size);
        // Pixels are twips divided by 15, so 7680 x 1950 gives 512 x 130.
        QCOMPARE(meter->logicalSize(), size / 15);
        QCOMPARE(meter->surface().size(), size / 15);
    }

    void aStyleOutsideTheFourShowsNothingAndMovesNothing()
    {
        auto meter = makeMeter();
        meter->setStyle(5);
        // With no dials, style 5 reports needle colour 0 and width 0. The colour write, the feed
        // and rest all leave it without a surface.
        QCOMPARE(meter->needleColor(), 0u);
        QCOMPARE(meter->needleWidth(), qint16(0));
        meter->setNeedleColor(0xFF); // no needles to colour
        feed(*meter, 32767, 32767);
        meter->rest();
        QVERIFY(meter->surface().isNull());
        // The switch to a real style shows that the needle never moved during the style 5 feed and
        // that the colour written at style 5 did not carry over.
        meter->setStyle(3);
        QCOMPARE(meter->needleEnd(Side::Left), QPoint(19, 55)); // as designed, never moved
        QCOMPARE(meter->needleColor(), 0u);                    // black as designed
    }

    void needleColourAndWidthBelongToTheCurrentStyle()
    {
        auto meter = makeMeter();
        QSignalSpy changed(meter.get(), &Meter::propertyChanged);
        meter->setStyle(1);
        meter->setNeedleColor(0x000000FF);
        meter->setNeedleWidth(3);
        meter->setSeparation(15);
        QCOMPARE(changed.size(), 1); // only Style tells the host
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Style"));
        // needleColor(style, side) reads a stored per-style value, so the colour written at style
        // 1 is kept for that style.
        QCOMPARE(meter->needleColor(1, Side::Right), 0x000000FFu);
        // Style 0 has its own colour and width. Returning to style 1 restores the written pair, so
        // each style keeps its own.
        meter->setStyle(0);
        QCOMPARE(meter->needleColor(), 0x00C0C0C0u);
        QCOMPARE(meter->needleWidth(), qint16(1));
        meter->setStyle(1);
        QCOMPARE(meter->needleColor(), 0x000000FFu);
        QCOMPARE(meter->needleWidth(), qint16(3));
    }

    void meter3BackColorPaintsTheRoundDialsCornersOnlyAtStyle2()
    {
        auto meter = makeMeter();
        meter->setStyle(1);
        // Captured at style 1. The style 2 dial image can be requested at any style, and this one
        // has no corner colour yet.
        const QImage before = meter->dial(2, Side::Left);
        // At style 1 the write is ignored: the getter returns its earlier value, and the style 2
        // dial is unchanged after the switch.
        meter->setMeter3BackColor(0x0000FF00);
        QCOMPARE(meter->meter3BackColor(), 0x8000000Fu);
        meter->setStyle(2);
        QCOMPARE(meter->dial(2, Side::Left), before);

        meter->setMeter3BackColor(0x00FF0000); // blue
        // Stored colours are 0x00BBGGRR, so 0x00FF0000 paints qRgb(0, 0, 255).
        QCOMPARE(meter->meter3BackColor(), 0x00FF0000u);
        for (const Side side : {Side::Left, Side::Right}) {
            const QImage dial = meter->dial(2, side);
            // cornerSeeds gives the points the corner fill starts from. Each one must take the new
            // colour on both dials.
            for (const QPoint seed : MeterDials::cornerSeeds())
                QCOMPARE(dial.pixel(seed), qRgb(0, 0, 255));
            QCOMPARE(dial.pixel(46, 46), before.pixel(46, 46)); // the face stays
            QVERIFY(dial.pixel(46, 3) != qRgb(0, 0, 255));      // the ring bounds the flood
        }
    }

    void settingsAreReadAndWrittenInOrder()
    {
        auto meter = makeMeter();
        // NeedleColor given as decimal 128 is read as a number and saved back as eight-digit hex.
        QVERIFY(meter->loadSettings({{"Style", "1"}, {"NeedleColor", "128"}}));
        QCOMPARE(meter->style(), 1);
        QCOMPARE(meter->needleColor(1, Side::Right), 128u);
        QCOMPARE(meter->needleWidth(), qint16(1));
        QCOMPARE(meter->backColor(), 0x8000000Fu);
        // Style 1 side by side with no separation, as in the layout rows.
        QCOMPARE(meter->sizeTwips(), QSize(7680, 1950));
        // Settings absent from the load stay absent from the save, so NeedleWidth is not written.
        QCOMPARE(meter->saveSettings(),
                 (Meter::StoredSettings{{"Style", "1"}, {"NeedleColor", "0x00000080"}}));

        // Absent needle settings read as black and 1, not as designed.
        QVERIFY(meter->loadSettings({{"Style", "3"}, {"Separation", "150"}, {"Orientation", "1"}}));
        QCOMPARE(meter->needleColor(), 0u);
        // Style 3 stacked with 150 twips between the dials: 2 x 1365 + 150 = 2880, so each dial is
        // 2055 x 1365.
        QCOMPARE(meter->sizeTwips(), QSize(2055, 2880));
        // Saved in a fixed order, Orientation before Separation, whatever order they were read in.
        QCOMPARE(meter->saveSettings(),
                 (Meter::StoredSettings{{"Style", "3"}, {"Orientation", "1"}, {"Separation", "150"}}));

        // The corner colour is read at any style, painted only at style 2.
        QVERIFY(meter->loadSettings({{"Style", "0"}, {"Meter3BackColor", "0x0000FF00"}}));
        // At style 0 the loaded corner colour is held, but the style 2 dial's corner is not green.
        QCOMPARE(meter->dial(2, Side::Left).pixel(0, 0) == qRgb(0, 255, 0), false);
        QVERIFY(meter->loadSettings({{"Style", "2"}, {"Meter3BackColor", "0x0000FF00"},
                                     {"BackColor", "0x00102030"}, {"NeedleWidth", "2"}}));
        // At style 2 the same setting fills the corners. (87, 89) lies near the bottom-right
        // corner of the 92 x 92 pixel dial.
        QCOMPARE(meter->dial(2, Side::Right).pixel(87, 89), qRgb(0, 255, 0));
        QCOMPARE(meter->saveSettings(),
                 (Meter::StoredSettings{{"Style", "2"}, {"Meter3BackColor", "0x0000FF00"},
                                        {"BackColor", "0x00102030"}, {"NeedleWidth", "2"}}));

        // A style without dials saves no needle settings; bad text is reported, the rest read.
        QString error;
        // Style 7 is kept even though it has no dials. The unreadable Separation and the unknown
        // Colour both go into one error text and make the call return false.
        QVERIFY(!meter->loadSettings({{"Style", "7"}, {"Separation", "wide"}, {"Colour", "1"}}, &error));
        QVERIFY2(error.contains("Separation") && error.contains("Colour"), qPrintable(error));
        QCOMPARE(meter->saveSettings(), (Meter::StoredSettings{{"Style", "7"}}));
    }

    void paintsDialsNeedlesAndBackground()
    {
        auto meter = makeMeter();
        meter->loadSettings({{"Style", "1"}, {"NeedleColor", "0x000000FF"}, {"NeedleWidth", "3"},
                             {"Separation", "300"}, {"BackColor", "0x00203040"}});
        // Both channels at full scale. -32768 reaches full scale as in the peak rows.
        feed(*meter, 32767, -32768);
        const QImage surface = meter->surface();
        // 7980 x 1950 twips over 15 gives 532 x 130. Each dial is 256 pixels wide, and 300 twips
        // of separation give 20 pixels.
        QCOMPARE(surface.size(), QSize(532, 130));
        const QPoint pivot(112, 104), end = last(1);
        // The midpoint of the line from the style 1 pivot to the full-scale end falls on the
        // 3-pixel needle.
        const QPoint middle = (pivot + end) / 2;
        // Offset 0 for the left dial and 256 + 20 for the right one.
        for (const int dialX : {0, 256 + 20})
            QCOMPARE(surface.pixel(middle + QPoint(dialX, 0)), qRgb(255, 0, 0));
        QCOMPARE(surface.pixel(266, 65), qRgb(0x40, 0x30, 0x20)); // between the dials
        // Scaled to the widget as a whole.
        meter->resize(1064, 260);
        const QImage shown = meter->grab().toImage();
        // At twice the size each source pixel becomes a 2 x 2 block. middle * 2 + (1, 1) lands
        // inside the block for the needle's midpoint.
        QCOMPARE(QColor(shown.pixel(middle * 2 + QPoint(1, 1))), QColor(255, 0, 0));
    }

};

QTEST_MAIN(MeterTest)
#include "metertest.moc"
