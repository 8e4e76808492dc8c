/*
 * Widget tests for `Slider`, covering its value, range and large-change writes, mouse paging,
 * jumping and dragging, the hover look and its timer, scaling, back colour, vertical layout,
 * pictures, and saving and restoring properties. Most tests start from `makeFixture`, whose
 * flat-colour pictures let `row` and `column` turn the rendered surface into a string of letter
 * codes, so an expected drawing is compared as text built by `track`. `QSignalSpy` objects record
 * the `change`, `mouseDown`, `mouseUp` and `mouseMove` signals, and `changes` reduces a change spy
 * to its list of values. The hover tests drive a `VirtualTimerRunner` through a `TimerTable`, so
 * timer ticks happen only when `clock.advance` is called.
 */
#include "controls/slider/slider.h"
#include "platform/virtualtimerrunner.h"

#include <QSignalSpy>
#include <QTest>
#include <memory>

// The fixture slider: a horizontal track of 110 x 10 pixels and a bar of 10 x 10, so that
// the bar travels 100 pixels and, over the default range 0..100, offset and value agree.
// Each picture is one flat colour, so a row of the surface spells out what is drawn where:
// Y progress, R bar, G hover bar, B pressed bar, M track picture, K black back colour,
// F the button face, ? anything else.
namespace {

const QColor Red(255, 0, 0);
const QColor Green(0, 255, 0);
const QColor Blue(0, 0, 255);
const QColor Yellow(255, 255, 0);
const QColor Magenta(255, 0, 255);
const QColor Black(0, 0, 0);
constexpr int Mid = 5; // a row (or column) through the middle of the track

// ARGB32 keeps the colour exact, so each pixel of the picture compares equal to the named colour.
QImage solid(QSize size, const QColor &color)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

// The named colours are tested before the button face, so if the palette's Button colour equals
// one of them, that colour's letter is returned.
QChar code(const QColor &c, const QColor &buttonFace)
{
    const QRgb rgb = c.rgb();
    if (rgb == Yellow.rgb())
        return u'Y';
    if (rgb == Red.rgb())
        return u'R';
    if (rgb == Green.rgb())
        return u'G';
    if (rgb == Blue.rgb())
        return u'B';
    if (rgb == Magenta.rgb())
        return u'M';
    if (rgb == Black.rgb())
        return u'K';
    if (rgb == buttonFace.rgb())
        return u'F';
    return u'?';
}

// Reads the logical surface, not the scaled widget, so the string is one letter per logical pixel.
// The button face is taken from this slider's palette on each call.
QString row(const Slider &s, int y = Mid)
{
    const QImage image = s.surface();
    const QColor face = s.palette().color(QPalette::Button);
    QString out;
    for (int x = 0; x < image.width(); ++x)
        out += code(image.pixelColor(x, y), face);
    return out;
}

// The vertical counterpart of `row`, used once the slider is set to position 0.
QString column(const Slider &s, int x = Mid)
{
    const QImage image = s.surface();
    const QColor face = s.palette().color(QPalette::Button);
    QString out;
    for (int y = 0; y < image.height(); ++y)
        out += code(image.pixelColor(x, y), face);
    return out;
}

// Expected row: progress up to the bar, the bar in the given look, then the back colour.
QString track(int offset, QChar look = u'R', int length = 110)
{
    // For example, track(30) is 30 Y, then 10 letters for the bar, then 70 K, for 110 in all.
    return QString(offset, u'Y') + QString(10, look) + QString(length - offset - 10, u'K');
}

// Position 1 makes the slider horizontal, and the black back colour shows up as K past the
// progress. BarOver and BarDown are given before Bar; barFillsEmptyLooks shows that Bar fills only
// the looks still empty. The value is written last, once the pictures are in place.
std::unique_ptr<Slider> makeFixture(int value = 30)
{
    auto s = std::make_unique<Slider>();
    s->setPosition(1);
    s->setLogicalSize(QSize(110, 10));
    s->resize(110, 10);
    s->setBackColor(0x000000);
    s->setPictureProgress(solid(QSize(110, 10), Yellow));
    s->setBarOver(solid(QSize(10, 10), Green));
    s->setBarDown(solid(QSize(10, 10), Blue));
    s->setBar(solid(QSize(10, 10), Red));
    s->setValue(value);
    return s;
}

QPoint at(int x)
{
    return QPoint(x, Mid);
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    // Tests reset this to 0 after pending events are processed, then read it.
    int count = 0;

protected:
    // The filter only counts: returning the base result lets the paint event go on to the widget.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};

// The first argument of each `change` emission, in the order the emissions happened.
QList<int> changes(const QSignalSpy &spy)
{
    QList<int> values;
    for (const QList<QVariant> &args : spy)
        values.append(args.at(0).toInt());
    return values;
}

} // namespace

class SliderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void valueWriteMovesBarAndProgress_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("start") << 0;
        QTest::newRow("inside") << 37;
        QTest::newRow("end") << 100;
    }
    // Programmatic writes move the bar and the progress picture, but raise no change signal.
    void valueWriteMovesBarAndProgress()
    {
        QFETCH(int, value);
        auto s = makeFixture(50);
        QSignalSpy spy(s.get(), &Slider::change);
        s->setValue(value);
        QCOMPARE(s->value(), value);
        QCOMPARE(row(*s), track(value));
        QCOMPARE(spy.count(), 0);
    }

    void outOfRangeValueWriteIgnored_data()
    {
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("written");
        QTest::newRow("below min") << 10 << 100 << 5;
        QTest::newRow("above max") << 0 << 100 << 101;
        QTest::newRow("above a lowered max") << 0 << 60 << 61;
    }
    // The fixture's value 40 is inside every range here, so only the written value is out of
    // range. It is dropped, not clamped, and the surface stays pixel-for-pixel the same.
    void outOfRangeValueWriteIgnored()
    {
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(int, written);
        auto s = makeFixture(40);
        s->setMin(min);
        s->setMax(max);
        const QImage before = s->surface();
        QSignalSpy spy(s.get(), &Slider::change);
        s->setValue(written);
        QCOMPARE(s->value(), 40);
        QCOMPARE(s->surface(), before);
        QCOMPARE(spy.count(), 0);
    }

    void valueWriteIgnoredWhileBarHeld()
    {
        auto s = makeFixture(30);
        QSignalSpy spy(s.get(), &Slider::change);
        // The bar at value 30 covers x 30..39, so the press at 35 grabs it.
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(35));
        s->setValue(70);
        QCOMPARE(s->value(), 30);
        // The bar keeps its place and shows the pressed look.
        QCOMPARE(row(*s), track(30, u'B'));
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(35));
        QCOMPARE(spy.count(), 0);
        s->setValue(70); // accepted again once released
        QCOMPARE(s->value(), 70);
    }

    void minAndMaxWritesPullValueSilently()
    {
        auto s = makeFixture(50);
        QSignalSpy spy(s.get(), &Slider::change);
        // Lowering max below the value pulls the value down to 30. That puts the bar at 30 * 100 /
        // 30 = 100, the end of the travel.
        s->setMax(30);
        QCOMPARE(s->value(), 30);
        QCOMPARE(row(*s), track(100)); // Value sits at the new max
        s->setMin(20);
        QCOMPARE(s->value(), 30);
        // Raising min above the value pulls it up in the same silent way.
        s->setMin(40);
        QCOMPARE(s->value(), 40);
        QCOMPARE(s->min(), 40);
        QCOMPARE(s->max(), 30); // nothing checks min against max
        QCOMPARE(spy.count(), 0);
    }

    void unchangedWritesDoNotRepaint()
    {
        auto s = makeFixture(30);
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        PaintCounter painted;
        s->installEventFilter(&painted);
        // Flushes the paints caused by showing the widget, so only the writes below are counted.
        QCoreApplication::processEvents();
        painted.count = 0;
        s->setValue(30);
        s->setMin(0);
        s->setMax(100);
        QCoreApplication::processEvents();
        QCOMPARE(painted.count, 0);
        s->setValue(31);
        // Repainting is asynchronous, so the check waits until a paint arrives.
        QTRY_VERIFY(painted.count > 0);
        QCOMPARE(row(*s), track(31));
    }

    void largeChangeWrite_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<int>("expected");
        QTest::newRow("below max") << 99 << 99;
        QTest::newRow("negative") << -5 << -5;
        QTest::newRow("equal to max ignored") << 100 << 7;
        QTest::newRow("above max ignored") << 150 << 7;
    }
    // With the default max of 100, values below it, negative ones included, are stored. 100 and
    // above are ignored and the earlier 7 is kept.
    void largeChangeWrite()
    {
        QFETCH(int, step);
        QFETCH(int, expected);
        auto s = makeFixture();
        s->setLargeChange(7);
        s->setLargeChange(qint16(step));
        QCOMPARE(int(s->largeChange()), expected);
    }

    void clickBesideBarPages_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("clickX");
        QTest::addColumn<int>("expected");
        QTest::newRow("beyond the bar") << 50 << 80 << 60;
        QTest::newRow("before the bar") << 50 << 20 << 40;
        QTest::newRow("step past max is dropped") << 95 << 108 << 95;
        QTest::newRow("step past min is dropped") << 5 << 2 << 5;
    }
    // The bar at 50 covers x 50..59, so a press at 80 steps up by 10 and a press at 20 steps down.
    // 95 + 10 would pass max and 5 - 10 would pass min, so those steps are dropped rather than
    // clamped.
    void clickBesideBarPages()
    {
        QFETCH(int, value);
        QFETCH(int, clickX);
        QFETCH(int, expected);
        auto s = makeFixture(value);
        s->setLargeChange(10);
        QSignalSpy spy(s.get(), &Slider::change);
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(clickX));
        QCOMPARE(s->value(), expected); // the step happens on the press
        QCOMPARE(spy.count(), 0);
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(clickX));
        QCOMPARE(s->value(), expected);
        // change fires once, on release, even when the step was dropped and the value is
        // unchanged.
        QCOMPARE(changes(spy), QList<int>{expected});
        QCOMPARE(row(*s), track(expected));
    }

    void clickBesideBarJumpsOnRelease_data()
    {
        QTest::addColumn<int>("clickX");
        QTest::addColumn<int>("expected");
        QTest::newRow("centred on the click") << 80 << 75;
        QTest::newRow("kept inside at the end") << 108 << 100;
        QTest::newRow("kept inside at the start") << 2 << 0;
        QTest::newRow("just past the bar") << 41 << 36;
    }
    // The fixture leaves largeChange at its default, and a click beside the bar then jumps on
    // release to the click minus half the bar, clamped to 0..100. For example 80 gives 75, 108
    // gives 103 clamped to 100, and 2 gives -3 clamped to 0.
    void clickBesideBarJumpsOnRelease()
    {
        QFETCH(int, clickX);
        QFETCH(int, expected);
        auto s = makeFixture(30);
        const QImage before = s->surface();
        QSignalSpy spy(s.get(), &Slider::change);
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(clickX));
        QCOMPARE(s->value(), 30);
        QCOMPARE(s->surface(), before);
        QCOMPARE(spy.count(), 0);
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(clickX));
        QCOMPARE(s->value(), expected);
        QCOMPARE(changes(spy), QList<int>{expected});
        QCOMPARE(row(*s), track(expected));
    }

    // A playing track keeps writing Value and max while the button is down; the click
    // still lands where it was made, measured on the range in force at the release.
    void jumpSurvivesWritesWhileButtonDown()
    {
        // The press at 80 fixes offset 75. The writes to value are ignored while the button is
        // held, but the max write is taken. On release 75 * 200 / 100 = 150, and the bar is drawn
        // back at 150 * 100 / 200 = 75.
        auto s = makeFixture(30);
        QSignalSpy spy(s.get(), &Slider::change);
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(80));
        s->setValue(31);
        s->setMax(200);
        s->setValue(32);
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(80));
        QCOMPARE(s->value(), 150);
        QCOMPARE(changes(spy), QList<int>{150});
        QCOMPARE(row(*s), track(75));
    }

    void clickOnBarRaisesNoChange()
    {
        auto s = makeFixture(30);
        QSignalSpy change(s.get(), &Slider::change);
        QSignalSpy down(s.get(), &Slider::mouseDown);
        QSignalSpy up(s.get(), &Slider::mouseUp);
        // The modifiers are held so the flags of the first mouseDown can be checked below.
        QTest::mousePress(s.get(), Qt::LeftButton, Qt::ShiftModifier | Qt::ControlModifier, at(30));
        QCOMPARE(row(*s), track(30, u'B'));
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(40)); // both ends are on the bar
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, at(40));
        // Press and release on the bar without movement leave the value alone and raise no change.
        QCOMPARE(change.count(), 0);
        QCOMPARE(s->value(), 30);
        QCOMPARE(row(*s), track(30));
        QCOMPARE(down.count(), 2);
        // mouseDown carries the button code, the combined modifier flags and the pointer position
        // as doubles in logical pixels.
        QCOMPARE(down.at(0), (QList<QVariant>{Slider::LeftButton, Slider::ShiftMask | Slider::CtrlMask,
                                              30.0, double(Mid)}));
        QCOMPARE(up.count(), 2);
        QCOMPARE(up.at(0).at(0).toInt(), Slider::LeftButton);
    }

    void dragFollowsPointer()
    {
        auto s = makeFixture(30);
        QSignalSpy spy(s.get(), &Slider::change);
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(35));
        // Each move places the bar 5 pixels left of the pointer, clamped to 0..100, and raises
        // change at once. So 60 gives 55, 300 gives 100 and -40 gives 0.
        QTest::mouseMove(s.get(), at(60));
        QCOMPARE(s->value(), 55);
        QCOMPARE(row(*s), track(55, u'B'));
        QTest::mouseMove(s.get(), at(300));
        QCOMPARE(s->value(), 100);
        QTest::mouseMove(s.get(), at(-40));
        QCOMPARE(s->value(), 0);
        QTest::mouseMove(s.get(), at(45));
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(45));
        // The release at the pointer's last position adds no fifth change.
        QCOMPARE(changes(spy), (QList<int>{55, 100, 0, 40}));
        QCOMPARE(s->value(), 40);
        QCOMPARE(row(*s), track(40));
    }

    void rightClickRederivesValue()
    {
        auto s = makeFixture(1);
        // 1 * 100 / 300 = 0.33, which rounds to 0.
        s->setMax(300); // value 1 sits at offset 0.33, drawn at 0
        QCOMPARE(row(*s), track(0));
        QList<QString> order;
        connect(s.get(), &Slider::mouseDown, s.get(), [&] { order << QStringLiteral("down"); });
        connect(s.get(), &Slider::change, s.get(), [&](int v) { order << QStringLiteral("change %1").arg(v); });
        connect(s.get(), &Slider::mouseUp, s.get(), [&](int button) { order << QStringLiteral("up %1").arg(button); });
        QTest::mouseClick(s.get(), Qt::RightButton, {}, at(80));
        // A right click raises no mouseDown. It re-derives the value from the bar's drawn offset
        // 0, giving 0, and raises change before mouseUp, which carries button code 2.
        QCOMPARE(order, (QList<QString>{QStringLiteral("change 0"), QStringLiteral("up 2")}));
        QCOMPARE(s->value(), 0);
    }

    void minEqualToMaxKeepsBarAndValue()
    {
        auto s = makeFixture(30);
        // With min 0 and max 0, offsetForValue has no result, so the bar stays at offset 30.
        s->setMax(0); // Value follows to 0; the bar cannot be placed on an empty range
        QCOMPARE(s->value(), 0);
        QCOMPARE(row(*s), track(30));
        QSignalSpy spy(s.get(), &Slider::change);
        // The bar's offset maps back to 0 + 30 * 0 / 100 = 0, so change reports 0.
        QTest::mouseClick(s.get(), Qt::RightButton, {}, at(80));
        QCOMPARE(s->value(), 0);
        QCOMPARE(changes(spy), QList<int>{0});
        QCOMPARE(row(*s), track(30));
    }

    void barFillsEmptyLooks()
    {
        Slider s;
        s.setPosition(1);
        s.setLogicalSize(QSize(110, 10));
        s.resize(110, 10);
        s.setBarOver(solid(QSize(10, 10), Green));
        s.setBar(solid(QSize(10, 10), Red));
        // BarDown was empty when Bar was set, so it takes the Bar picture; BarOver was set first
        // and keeps its own.
        QCOMPARE(s.barDown(), s.bar());
        QCOMPARE(s.barOver(), solid(QSize(10, 10), Green));
        QTest::mousePress(&s, Qt::LeftButton, {}, at(5));
        QCOMPARE(s.surface().pixelColor(5, Mid), Red); // pressed look is the same picture
        QTest::mouseRelease(&s, Qt::LeftButton, {}, at(5));
    }

    void hoverLookLastsWhilePointerOverTrack()
    {
        VirtualTimerRunner clock;
        TimerTable timers(clock);
        auto s = makeFixture(30);
        // The timer is registered with a 10 ms interval. The probe replaces the pointer check, so
        // the test decides when the pointer counts as over the track.
        s->attachHoverTimer(timers, timers.add(QStringLiteral("OverTimer"), 10, false));
        bool over = true;
        s->setPointerOverTrackProbe([&over] { return over; });
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s.get()));
        QSignalSpy moves(s.get(), &Slider::mouseMove);
        QTest::mouseMove(s.get(), at(70));
        QTRY_COMPARE(moves.count(), 1);
        // With no button held, mouseMove reports button 0 and no modifiers, followed by the
        // logical position.
        QCOMPARE(moves.at(0), (QList<QVariant>{0, 0, 70.0, double(Mid)}));
        QCOMPARE(row(*s), track(30, u'G'));
        // While the probe says over, timer ticks keep the hover look.
        clock.advance(50);
        QCOMPARE(row(*s), track(30, u'G'));

        // Held while hovering it shows pressed, and hover again once let go.
        QTest::mousePress(s.get(), Qt::LeftButton, {}, at(35));
        QCOMPARE(row(*s), track(30, u'B'));
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, at(35));
        QCOMPARE(row(*s), track(30, u'G'));

        // The clock stood at 50 ms, so the tick at 60 ms is the first to see the pointer gone.
        over = false;
        clock.advance(9);
        QCOMPARE(row(*s), track(30, u'G')); // the check runs every 10 ms
        clock.advance(1);
        QCOMPARE(row(*s), track(30));
        // A value written after the pointer left shows the normal look too.
        s->setValue(60);
        QCOMPARE(row(*s), track(60));
    }

    void hoverEndsWhenScreenPointerLeaves()
    {
        VirtualTimerRunner clock;
        TimerTable timers(clock);
        QWidget window;
        window.resize(300, 100);
        // The slider is released from the unique_ptr because setParent hands it to the window,
        // which deletes its children.
        auto *s = makeFixture(30).release();
        s->attachHoverTimer(timers, timers.add(QStringLiteral("OverTimer"), 10, false));
        s->setParent(&window);
        s->move(20, 20);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseMove(s, at(70));
        QTRY_COMPARE(row(*s), track(30, u'G'));
        clock.advance(50);
        QCOMPARE(row(*s), track(30, u'G'));
        // No probe is set here, so hover ends only from the pointer moving to a point of the
        // window outside the slider.
        QTest::mouseMove(&window, QPoint(200, 80));
        // The comma expression advances the clock by one 10 ms tick on each retry, until a tick
        // sees the pointer gone.
        QTRY_COMPARE((clock.advance(10), row(*s)), track(30));
    }

    void scaledWidgetMapsPointerAndPaintsSurface()
    {
        auto s = makeFixture(30);
        // Resizing the widget scales the drawing but keeps the logical size.
        s->resize(220, 20); // shown at twice the logical size
        QCOMPARE(s->logicalSize(), QSize(110, 10));
        QSignalSpy down(s.get(), &Slider::mouseDown);
        QTest::mouseClick(s.get(), Qt::LeftButton, {}, QPoint(160, 10));
        // The widget point (160, 10) is halved to the logical (80, 5). The release then jumps to
        // 80 - 5 = 75.
        QCOMPARE(down.at(0), (QList<QVariant>{Slider::LeftButton, 0, 80.0, 5.0}));
        QCOMPARE(s->value(), 75);
        const QImage shown = s->grab().toImage();
        QCOMPARE(shown.size(), QSize(220, 20));
        // Logical x 80 lies in the bar at 75..84, 40 in the progress and 100 past the bar. Each is
        // doubled for the shown image.
        QCOMPARE(shown.pixelColor(2 * 80, 10), Red);
        QCOMPARE(shown.pixelColor(2 * 40, 10), Yellow);
        QCOMPARE(shown.pixelColor(2 * 100, 10), Black);
    }

    void backColor_data()
    {
        // The low byte holds red and the third byte blue, so 0x00123456 is red 0x56, green 0x34
        // and blue 0x12. An invalid QColor in the table stands for the palette's Button colour.
        QTest::addColumn<quint32>("color");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("red in the low byte") << quint32(0x000000FF) << Red;
        QTest::newRow("blue in the third byte") << quint32(0x00FF0000) << Blue;
        QTest::newRow("mixed") << quint32(0x00123456) << QColor(0x56, 0x34, 0x12);
        QTest::newRow("button face") << quint32(0x8000000F) << QColor();
    }
    void backColor()
    {
        QFETCH(quint32, color);
        QFETCH(QColor, expected);
        Slider s; // no pictures: only the back colour and a blank bar at the bottom
        QCOMPARE(s.backColor(), Slider::ButtonFace);
        s.setBackColor(color);
        QCOMPARE(s.backColor(), color);
        const QColor want = expected.isValid() ? expected : s.palette().color(QPalette::Button);
        QCOMPARE(s.surface().pixelColor(4, 10), want);
    }

    void verticalRunsFromMaxAtTop()
    {
        auto s = makeFixture(30);
        // Switching to vertical swaps the logical size to 10 x 110.
        s->setPosition(0);
        QCOMPARE(s->logicalSize(), QSize(10, 110));
        s->resize(10, 110);
        s->setPictureProgress(solid(QSize(10, 110), Yellow));
        // max at the top: the bar is 70 pixels down and progress fills below it.
        QCOMPARE(column(*s), QString(70, u'K') + QString(10, u'R') + QString(30, u'Y'));

        // Dragging to the top and bottom reaches max and min, also on a raised range.
        s->setMin(10);
        s->setMax(110);
        s->setValue(60);
        // On the raised range, value 60 sits at 100 - (60 - 10) = 50 pixels from the top.
        QCOMPARE(column(*s), QString(50, u'K') + QString(10, u'R') + QString(50, u'Y'));
        QSignalSpy spy(s.get(), &Slider::change);
        // The press at y 55 lies on the bar at 50..59. Moving to 25 puts the bar at offset 20, so
        // the value is 10 + (100 - 20) = 90. The top clamps to 110 and the bottom to 10.
        QTest::mousePress(s.get(), Qt::LeftButton, {}, QPoint(Mid, 55));
        QTest::mouseMove(s.get(), QPoint(Mid, 25));
        QTest::mouseMove(s.get(), QPoint(Mid, -10));
        QTest::mouseMove(s.get(), QPoint(Mid, 200));
        QTest::mouseRelease(s.get(), Qt::LeftButton, {}, QPoint(Mid, 200));
        QCOMPARE(changes(spy), (QList<int>{90, 110, 10}));
    }

    void pictureBackSizesTrackUntilResize()
    {
        auto s = makeFixture(50);
        // The 60-pixel picture leaves 50 pixels of travel, so value 50 sits at offset 25.
        s->setPictureBack(solid(QSize(60, 10), Magenta));
        // The track is the picture's 60 pixels now; past it the control shows its back colour.
        QCOMPARE(row(*s), QString(25, u'Y') + QString(10, u'R') + QString(25, u'M') + QString(50, u'K'));
        // Setting the size again gives the track back its 110 pixels. The picture is not stretched
        // to fit it.
        s->setLogicalSize(QSize(110, 10));
        QCOMPARE(row(*s), track(50));
        QCOMPARE(s->surface().pixelColor(109, 0), Black); // the picture no longer reaches

        // With no progress picture of its own, the track picture serves as progress too.
        Slider plain;
        plain.setPosition(1);
        plain.setLogicalSize(QSize(110, 10));
        plain.setPictureBack(solid(QSize(110, 10), Magenta));
        // The back picture is given to the plain slider, which has no progress picture of its own.
        QCOMPARE(plain.pictureProgress(), plain.pictureBack());
    }

    void resetPicturesClearsWithoutRedraw()
    {
        auto s = makeFixture(30);
        s->setMouseIcon(solid(QSize(16, 16), Red));
        const QImage before = s->surface();
        // The pictures are emptied and the cursor falls back to the arrow, but the surface keeps
        // the old drawing until the next write.
        s->ResetPictures();
        QCOMPARE(s->surface(), before);
        QVERIFY(s->pictureBack().isNull() && s->pictureProgress().isNull() && s->bar().isNull()
                && s->barOver().isNull() && s->barDown().isNull() && s->mouseIcon().isNull());
        QCOMPARE(s->cursor().shape(), Qt::ArrowCursor);
        s->setValue(40);
        // With no pictures, the redraw shows no progress and a bar filled with the button face.
        QCOMPARE(row(*s), QString(40, u'K') + QString(10, u'F') + QString(60, u'K'));
    }

    void mouseIconShownOverTrack()
    {
        auto s = makeFixture();
        const QImage icon = solid(QSize(16, 16), Green);
        s->setMouseIcon(icon);
        QCOMPARE(s->mouseIcon(), icon);
        QCOMPARE(s->cursor().shape(), Qt::BitmapCursor);
    }

    void saveWritesNamesInOrder()
    {
        Slider plain;
        QStringList names;
        // A plain slider still writes the empty pictures, Min, Value and Position.
        for (const SliderProperty &p : plain.saveProperties())
            names << p.name;
        QCOMPARE(names, (QStringList{"PictureBack", "MouseIcon", "PictureProgress", "Bar", "BarOver",
                                     "BarDown", "Min", "Value", "Position"}));

        auto s = makeFixture(33);
        s->setMax(80);
        s->setLargeChange(7);
        names.clear();
        // BackColor, Max and LargeChange are written only here, after they were changed.
        for (const SliderProperty &p : s->saveProperties())
            names << p.name;
        QCOMPARE(names, (QStringList{"PictureBack", "MouseIcon", "PictureProgress", "Bar", "BarOver",
                                     "BarDown", "BackColor", "Min", "Max", "LargeChange", "Value",
                                     "Position"}));
    }

    void restoreGivesBackWhatWasSaved()
    {
        auto s = makeFixture(33);
        s->setPictureBack(solid(QSize(110, 10), Magenta));
        s->setMouseIcon(solid(QSize(16, 16), Green));
        s->setBackColor(0x00123456);
        s->setMin(-20);
        s->setMax(80);
        s->setLargeChange(7);

        Slider copy; // vertical by default; restoring keeps the size it was placed at
        copy.setLogicalSize(QSize(110, 10));
        // Restoring Position 1 keeps the 110 x 10 size given here, whereas setPosition swaps the
        // size.
        copy.restoreProperties(s->saveProperties());
        QCOMPARE(copy.logicalSize(), QSize(110, 10));
        QCOMPARE(copy.position(), 1);
        QCOMPARE(copy.min(), -20);
        QCOMPARE(copy.max(), 80);
        QCOMPARE(copy.value(), 33);
        QCOMPARE(int(copy.largeChange()), 7);
        QCOMPARE(copy.backColor(), 0x00123456u);
        // The restored picture may come back in another image format, so the saved one is
        // converted before comparing.
        QCOMPARE(copy.bar(), s->bar().convertToFormat(copy.bar().format()));
        QCOMPARE(copy.barDown().pixelColor(0, 0), Blue);
        QCOMPARE(copy.barOver().pixelColor(0, 0), Green);
        QCOMPARE(copy.mouseIcon().size(), QSize(16, 16));
        QCOMPARE(copy.surface(), s->surface());
    }

    void restoreStoresWithoutRangeChecks()
    {
        auto s = makeFixture();
        // Index 3 is Bar in the saved order, after PictureBack, MouseIcon and PictureProgress.
        // Value 500 lies past max, and LargeChange 300 is at or above max.
        s->restoreProperties({{"Bar", s->saveProperties().at(3).value},
                              {"BackColor", 0u},
                              {"Value", 500},
                              {"LargeChange", 300},
                              {"Position", 1}});
        QCOMPARE(s->value(), 500);
        QCOMPARE(s->max(), 100);
        QCOMPARE(int(s->largeChange()), 300);
        QCOMPARE(s->backColor(), 0u);
        // Five times past the end: drawn off the track, so only the back colour shows.
        QCOMPARE(row(*s), QString(110, u'K'));
        // Far enough out for the drawing's 16-bit range: the bar goes to the start.
        s->restoreProperties({{"Bar", s->saveProperties().at(3).value},
                              {"BackColor", 0u},
                              {"Value", 100000},
                              {"Position", 1}});
        // Offset 100000 is past 32767, so the drawn offset becomes 0 and no progress shows before
        // the bar.
        QCOMPARE(row(*s), QString(10, u'R') + QString(100, u'K'));
    }
};

// Widgets need a full application object, unlike the pure math tests.
QTEST_MAIN(SliderTest)
#include "slidertest.moc"
