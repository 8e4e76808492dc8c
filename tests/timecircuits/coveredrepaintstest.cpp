/*
 * Checks CoveredRepaints against a real on-screen window: a blue top-level surface holding a red
 * lamp, hidden at first, and a grey opaque cover created after the lamp, so the cover is stacked
 * above it. Each test calls check() on the held lamp before changing it, then reads what the
 * screen shows through onScreen. The first test counts every paint event in the application while
 * the lamp toggles under the cover. The second uncovers the lamp in six ways and compares the
 * screen with a fresh render of the surface. The third changes the cover in several ways and
 * compares holding() with the expected answer.
 */
#include "timecircuits/coveredrepaints.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <functional>

// A widget under an opaque sibling that covers it whole repaints nothing while it changes,
// and shows as it is the moment it comes out from under the cover.
class CoveredRepaintsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void changesUnderACoverRepaintNothing();
    void shownAsItIsOnceUncovered_data();
    void shownAsItIsOnceUncovered();
    void heldOnlyUnderAWholeOpaqueCover_data();
    void heldOnlyUnderAWholeOpaqueCover();
};

namespace {

class Plain : public QWidget
{
public:
    Plain(QWidget *parent, const QColor &colour, const QRect &place, bool opaque)
        : QWidget(parent), colour_(colour)
    {
        setGeometry(place);
        // The opaque flag goes through this attribute, so a row of the third test can clear it on
        // the cover to make the cover count as see-through.
        setAttribute(Qt::WA_OpaquePaintEvent, opaque);
    }

protected:
    // Filling the whole rectangle with one colour means a single pixel at the lamp's centre tells
    // which widget the screen shows there.
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), colour_); }

private:
    QColor colour_;
};

struct PaintCount : QObject
{
    int paints = 0;
    // Counts paint events for any object it watches; it returns false so each event still reaches
    // its widget and counting never changes what gets painted.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the window's backing store holds: what the screen shows.
QImage onScreen(QWidget &window)
{
    // Posted events are delivered first so that pending show, hide and update requests are queued
    // as paints, then processed so the repaint is finished before the window is grabbed from the
    // screen.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return window.screen()->grabWindow(window.winId()).toImage();
}

// A red lamp (hidden at first) at 40,40 under a grey opaque cover, over a blue surface.
struct Scene
{
    // The lamp spans 40..59 by 40..69 and the cover spans 20..119 by 20..99 in surface
    // coordinates, so the cover hides the lamp whole.
    Plain surface{nullptr, Qt::blue, {100, 100, 200, 150}, true};
    Plain *lamp = new Plain(&surface, Qt::red, {40, 40, 20, 30}, false);
    Plain *cover = new Plain(&surface, Qt::gray, {20, 20, 100, 80}, true);
    CoveredRepaints *held = new CoveredRepaints(lamp);

    Scene()
    {
        lamp->hide();
        surface.show();
        QVERIFY(QTest::qWaitForWindowExposed(&surface));
    }
    // The lamp's centre works out to (49, 54) in surface coordinates, which are also the
    // coordinates of the grabbed window image; that point lies inside the cover.
    QRgb lampPixel() { return onScreen(surface).pixel(lamp->geometry().center()); }
};

} // namespace

void CoveredRepaintsTest::changesUnderACoverRepaintNothing()
{
    Scene s;
    // Lets the first frame settle before the counter is installed, so paints from the initial show
    // are not counted.
    onScreen(s.surface);
    PaintCount count;
    qApp->installEventFilter(&count);
    for (bool shown : {true, false, true}) {
        // check() is called before each change, so every toggle of the lamp happens while the hold
        // is being decided afresh.
        s.held->check();
        s.lamp->setVisible(shown);
        onScreen(s.surface);
        QCOMPARE(s.lamp->isVisible(), shown); // its state follows as always
    }
    qApp->removeEventFilter(&count);
    QVERIFY(s.held->holding());
    QCOMPARE(count.paints, 0);
    // After three toggles the screen still shows the cover at the lamp's centre.
    QCOMPARE(s.lampPixel(), QColor(Qt::gray).rgb());
}

void CoveredRepaintsTest::shownAsItIsOnceUncovered_data()
{
    using Step = std::function<void(Scene &)>;
    QTest::addColumn<Step>("uncover");
    QTest::newRow("cover hidden") << Step([](Scene &s) { s.cover->hide(); });
    // At 110,10 the cover spans 110..209 by 10..89, so the lamp at x 40..59 is left in the open.
    QTest::newRow("cover moved away") << Step([](Scene &s) { s.cover->move(110, 10); });
    // At 30 by 30 the cover spans 20..49 on both axes, leaving most of the lamp bare.
    QTest::newRow("cover shrunk") << Step([](Scene &s) { s.cover->resize(30, 30); });
    QTest::newRow("cover lowered") << Step([](Scene &s) { s.cover->lower(); });
    QTest::newRow("lamp raised") << Step([](Scene &s) { s.lamp->raise(); });
    // At 150,100 the lamp spans 150..169 by 100..129, past the cover's right and bottom edges but
    // still inside the 200 by 150 surface.
    QTest::newRow("lamp moved out") << Step([](Scene &s) { s.lamp->move(150, 100); });
}

void CoveredRepaintsTest::shownAsItIsOnceUncovered()
{
    QFETCH(std::function<void(Scene &)>, uncover);
    Scene s;
    s.held->check();
    s.lamp->show();
    // The lamp is shown while still covered, so the screen at its centre stays grey.
    QCOMPARE(s.lampPixel(), QColor(Qt::gray).rgb());

    uncover(s);
    QVERIFY(!s.held->holding());
    QCOMPARE(s.lampPixel(), QColor(Qt::red).rgb());
    // Comparing the screen with the surface's own render shows that nothing stale is left
    // anywhere, not only at the lamp.
    QCOMPARE(onScreen(s.surface), s.surface.grab().toImage());
    // And it repaints again as it changes.
    s.held->check();
    s.lamp->hide();
    QCOMPARE(onScreen(s.surface), s.surface.grab().toImage());
}

void CoveredRepaintsTest::heldOnlyUnderAWholeOpaqueCover_data()
{
    using Step = std::function<void(Scene &)>;
    QTest::addColumn<Step>("arrange");
    QTest::addColumn<bool>("held");
    QTest::newRow("covered whole") << Step([](Scene &) {}) << true;
    QTest::newRow("cover not opaque") << Step([](Scene &s) { s.cover->setAttribute(Qt::WA_OpaquePaintEvent, false); }) << false;
    // At 30 by 80 the cover ends at x 49, so the lamp's columns 50..59 stay visible and the test
    // expects no hold.
    QTest::newRow("covered in part") << Step([](Scene &s) { s.cover->resize(30, 80); }) << false;
    QTest::newRow("cover hidden") << Step([](Scene &s) { s.cover->hide(); }) << false;
    QTest::newRow("cover beneath") << Step([](Scene &s) { s.cover->stackUnder(s.lamp); }) << false;
}

void CoveredRepaintsTest::heldOnlyUnderAWholeOpaqueCover()
{
    QFETCH(std::function<void(Scene &)>, arrange);
    QFETCH(bool, held);
    Scene s;
    arrange(s);
    s.held->check();
    s.lamp->show();
    QCOMPARE(s.held->holding(), held);
}

QTEST_MAIN(CoveredRepaintsTest)
#include "coveredrepaintstest.moc"
