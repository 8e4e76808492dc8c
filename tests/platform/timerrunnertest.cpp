#include "platform/qttimerrunner.h"
#include "platform/virtualtimerrunner.h"

#include <QAbstractEventDispatcher>
#include <algorithm>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QSet>
#include <QTest>
#include <QTimer>

// The virtual clock must break ties between timers as Qt does, or a test passes on an
// order that production never runs.
class TimerRunnerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tiesFireInQtsOrder();
    void relatedTimersShareWakeUps();
    void othersRunWhileATickWaitsInALoop();
};

namespace {

// A fast and a slow timer started in that order; the fast one is rearmed before each
// moment they share.
template <typename Runner, typename Advance>
QString run(Runner &runner, int fastMs, Advance advance)
{
    QString fired;
    runner.start(0, fastMs, [&] { fired += u'F'; });
    runner.start(1, 2 * fastMs, [&] { fired += u'S'; });
    advance(fired);
    runner.stop(0);
    runner.stop(1);
    return fired;
}

} // namespace

void TimerRunnerTest::tiesFireInQtsOrder()
{
    const QString expected = QStringLiteral("FSFFSF"); // the slow one first at 2 and 4

    VirtualTimerRunner virtualRunner;
    QCOMPARE(run(virtualRunner, 1000, [&](const QString &) { virtualRunner.advance(4000); }), expected);

    // The intervals of the colon lamps' timers: Qt rounds coarse timeouts, so the rearmed
    // fast timer and the slow one share a timeout and Qt's list order decides.
    QtTimerRunner qtRunner;
    const QString real = run(qtRunner, 1000, [](const QString &fired) {
        QElapsedTimer waited;
        waited.start();
        while (fired.size() < 6 && waited.elapsed() < 8000)
            QTest::qWait(5);
    });
    QCOMPARE(real.left(6), expected);
}

// Every wake-up costs the process a context switch, so timers whose intervals divide one
// another must settle on shared ones however they were started. Ticks of one wake-up run
// without the event loop going back to sleep in between.
void TimerRunnerTest::relatedTimersShareWakeUps()
{
    int sleeps = 0;
    auto *dispatcher = QAbstractEventDispatcher::instance();
    QVERIFY(dispatcher);
    const auto counting = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [&] { ++sleeps; });

    QtTimerRunner runner;
    QElapsedTimer clock;
    clock.start();
    constexpr qint64 kSettledMs = 700;
    QSet<int> follower;             // the sleeps counts at the 25 ms timer's ticks
    QList<int> slow;                // ... at the slower timers' ticks once settled
    runner.start(0, 25, [&] { follower.insert(sleeps); });
    QTest::qSleep(11); // off the 25 ms timer's phase by more than the slack allows
    runner.start(1, 100, [&] { if (clock.elapsed() > kSettledMs) slow << sleeps; });
    QTest::qSleep(7);
    runner.start(2, 300, [&] { if (clock.elapsed() > kSettledMs) slow << sleeps; });

    QEventLoop loop;
    QTimer::singleShot(1400, &loop, &QEventLoop::quit);
    loop.exec(); // blocks between wake-ups, unlike qWait
    runner.stop(0);
    runner.stop(1);
    runner.stop(2);
    QObject::disconnect(counting);

    // A busy machine may hold a wake-up back long enough to shift the fast timer's phase,
    // after which the others take a few ticks to settle again.
    QVERIFY(slow.size() >= 6);
    const auto shared = std::count_if(slow.cbegin(), slow.cend(), [&](int at) { return follower.contains(at); });
    QVERIFY2(shared * 4 >= slow.size() * 3,
             qPrintable(QStringLiteral("%1 of %2 slower ticks shared a wake-up").arg(shared).arg(slow.size())));
}

// A tick that opens a message box waits in a loop of its own: the clock and the other
// timers must go on meanwhile, and the waiting timer must not tick again inside itself.
void TimerRunnerTest::othersRunWhileATickWaitsInALoop()
{
    QtTimerRunner runner;
    int fastTicks = 0, fastTicksWhileWaiting = 0, waits = 0;
    bool waiting = false, reentered = false;
    runner.start(0, 25, [&] {
        ++fastTicks;
        if (waiting)
            ++fastTicksWhileWaiting;
    });
    runner.start(1, 100, [&] {
        if (waiting) {
            reentered = true;
            return;
        }
        if (waits++ > 0)
            return;
        waiting = true;
        QEventLoop dialog;
        QTimer::singleShot(400, &dialog, &QEventLoop::quit);
        dialog.exec();
        waiting = false;
    });
    QTRY_VERIFY_WITH_TIMEOUT(waits >= 2, 5000); // it ticks again once its tick has returned
    runner.stop(0);
    runner.stop(1);
    QVERIFY(!reentered);
    QVERIFY2(fastTicksWhileWaiting >= 4, qPrintable(QString::number(fastTicksWhileWaiting)));
}

QTEST_GUILESS_MAIN(TimerRunnerTest)
#include "timerrunnertest.moc"
