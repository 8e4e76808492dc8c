#include "platform/qttimerrunner.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"

#include <QAbstractEventDispatcher>
#include <QFile>
#include <algorithm>
#include <chrono>
#include <thread>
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
    void restSkipsTicksAndResumesOnPhase();
    void somethingHappeningEndsARest_data();
    void somethingHappeningEndsARest();
    void timerWithoutHandlerNeverWakes();
    void everyTimerRestingSleeps();
    void halfSecondTimersJoinQtsCoarseWakeUps();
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

namespace {

// Counts the event loop's sleeps: each is one wake-up of the thread.
class SleepCounter
{
public:
    SleepCounter()
        : connection_(QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                                       [this] { ++sleeps; }))
    {
    }
    ~SleepCounter() { QObject::disconnect(connection_); }
    int sleeps = 0;

private:
    QMetaObject::Connection connection_;
};

void runLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

// A resting timer's ticks are skipped until the rest runs out; it then ticks on the phase
// it had, not from the moment the rest ended: in the same wake-up as a partner started with
// it, which ticks throughout (changing nothing, so the rest goes on).
void TimerRunnerTest::restSkipsTicksAndResumesOnPhase()
{
    SleepCounter counter;
    QtTimerRunner runner;
    QElapsedTimer clock;
    QList<qint64> ticks;
    QList<int> wakeUps, skipped;
    QSet<int> partnerWakeUps;
    clock.start();
    runner.start(0, 50, [&] {
        ticks << clock.elapsed();
        wakeUps << counter.sleeps;
        skipped << runner.skippedTicks(0);
        if (ticks.size() == 1)
            runner.rest(0, 480); // ends between two of its ticks
    });
    runner.start(1, 50, [&] {
        partnerWakeUps.insert(counter.sleeps);
        runner.rest(1, 0);
    });
    runLoopFor(800);
    runner.stop(0);
    runner.stop(1);
    QVERIFY(ticks.size() >= 2);
    // Without the rest the second tick would come 50 ms after the first.
    QVERIFY2(ticks[1] - ticks[0] >= 450, qPrintable(QString::number(ticks[1] - ticks[0])));
    // The tick after the rest knows how many it skipped (9, from 100 to 500 ms; 10 if the
    // first tick came more than 20 ms late); the ones after it skipped none.
    QCOMPARE(skipped[0], 0);
    QVERIFY2(skipped[1] == 9 || skipped[1] == 10, qPrintable(QString::number(skipped[1])));
    for (int i = 2; i < skipped.size(); ++i)
        QCOMPARE(skipped[i], 0);
    QVERIFY(partnerWakeUps.size() >= 8);
    QVERIFY(partnerWakeUps.contains(wakeUps[1]));
}

// A rest ends early when something may have changed what the timer shows.
void TimerRunnerTest::somethingHappeningEndsARest_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("a tick of another timer that did not rest") << QStringLiteral("tick");
    QTest::newRow("a posted call") << QStringLiteral("posted");
    QTest::newRow("input") << QStringLiteral("input");
    QTest::newRow("a tick of another timer that rested") << QStringLiteral("restingTick");
    QTest::newRow("a repaint") << QStringLiteral("paint");
    QTest::newRow("a program timer that only reads") << QStringLiteral("readOnlyTimer");
    QTest::newRow("a program timer") << QStringLiteral("timer");
    QTest::newRow("a posted call to a read-only object") << QStringLiteral("quietPosted");
    QTest::newRow("a posted call to a read-only object that changed something") << QStringLiteral("quietChanged");
}

void TimerRunnerTest::somethingHappeningEndsARest()
{
    QFETCH(QString, what);
    const bool ends = what == u"tick" || what == u"posted" || what == u"input" || what == u"timer"
                      || what == u"quietChanged";
    QtTimerRunner runner;
    int restingTicks = 0;
    runner.start(0, 25, [&] {
        ++restingTicks;
        runner.rest(0, TimerRunner::kUntilSomethingHappens);
    });
    // At 300 ms another timer ticks; all but a plain tick post what they stand for and rest.
    QObject target, quietTarget;
    QtTimerRunner::markReadOnly(&quietTarget);
    QTimer programTimer;
    if (what.endsWith(u"imer")) {
        if (what == u"readOnlyTimer")
            QtTimerRunner::markReadOnly(&programTimer);
        programTimer.setSingleShot(true);
        programTimer.start(300);
    }
    runner.start(1, what.endsWith(u"imer") ? 100000 : 300, [&] {
        if (what == u"tick")
            return;
        if (what == u"posted")
            QMetaObject::invokeMethod(&target, [] {}, Qt::QueuedConnection);
        else if (what.startsWith(u"quiet"))
            QMetaObject::invokeMethod(&quietTarget, [&] {
                if (what == u"quietChanged")
                    runner.somethingHappened();
            }, Qt::QueuedConnection);
        else if (what == u"input")
            QCoreApplication::postEvent(&target, new QEvent(QEvent::KeyPress));
        else if (what == u"paint")
            QCoreApplication::postEvent(&target, new QEvent(QEvent::UpdateRequest));
        runner.rest(1, TimerRunner::kUntilSomethingHappens);
    });
    runLoopFor(450);
    runner.stop(0);
    runner.stop(1);
    // One tick before the rest, and one more on the 25 ms grid once something ended it.
    if (ends)
        QVERIFY2(restingTicks == 2 || restingTicks == 3, qPrintable(QString::number(restingTicks)));
    else
        QCOMPARE(restingTicks, 1);
}

// A timer nobody handles costs nothing; once given a handler it ticks on its phase.
void TimerRunnerTest::timerWithoutHandlerNeverWakes()
{
    QtTimerRunner runner;
    TimerTable table(runner);
    const TimerTable::Handle timer = table.add(QStringLiteral("Idle"), 10, true);
    SleepCounter counter;
    runLoopFor(300);
    QVERIFY2(counter.sleeps <= 3, qPrintable(QString::number(counter.sleeps))); // 30 if it ticked
    int ticks = 0, skipped = 0;
    table.setHandler(timer, [&] {
        ++ticks;
        skipped += table.skippedTicks(timer);
    });
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= 3, 5000);
    QCOMPARE(skipped, 0); // ticks without a handler were not skipped by a rest of its own
}

// With every timer resting the thread sleeps until the earliest rest runs out.
void TimerRunnerTest::everyTimerRestingSleeps()
{
    QtTimerRunner runner;
    int fast = 0, slow = 0;
    runner.start(0, 25, [&] {
        ++fast;
        runner.rest(0, 400);
    });
    runner.start(1, 100, [&] {
        ++slow;
        runner.rest(1, TimerRunner::kUntilSomethingHappens);
    });
    SleepCounter counter;
    runLoopFor(1000);
    runner.stop(0);
    runner.stop(1);
    // The fast one ticks about every 400 ms (2 or 3 times), the slow one once; 50 wake-ups
    // without rests.
    QVERIFY2(fast >= 2 && fast <= 4, qPrintable(QString::number(fast)));
    QCOMPARE(slow, 1);
    QVERIFY2(counter.sleeps <= 10, qPrintable(QString::number(counter.sleeps)));
}

namespace {

qint64 monotonicMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How often this thread has gone to sleep and been woken.
qint64 threadSleeps()
{
    QFile status(QStringLiteral("/proc/thread-self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("voluntary_ctxt_switches:"))
            return line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    return -1;
}

// Ticks like a line edit's cursor blink: a Qt coarse timer of half a second.
class Blink : public QObject
{
public:
    int ticks = 0;

protected:
    void timerEvent(QTimerEvent *) override { ++ticks; }
};

} // namespace

// Qt's coarse timers of whole half seconds (the entry's cursor blink) wake on the half
// seconds of the monotonic clock. The runner's timers of such intervals, started off
// those, move onto them within their slack and then wake the thread no more than the blink.
void TimerRunnerTest::halfSecondTimersJoinQtsCoarseWakeUps()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(500 - monotonicMs() % 500));
    Blink blink;
    blink.startTimer(500, Qt::CoarseTimer); // on the half seconds from its first tick
    QTest::qSleep(70);
    QtTimerRunner runner;
    QList<qint64> ticks;
    runner.start(0, 500, [&] { ticks << monotonicMs(); });
    runner.start(1, 1000, [&] { ticks << monotonicMs(); });

    runLoopFor(2300); // the 500 ms one moves 25 ms a tick
    ticks.clear();
    const int blinksBefore = blink.ticks;
    const qint64 sleepsBefore = threadSleeps();
    runLoopFor(2500);
    const qint64 sleeps = threadSleeps() - sleepsBefore;
    const int blinks = blink.ticks - blinksBefore;
    runner.stop(0);
    runner.stop(1);

    QVERIFY(sleepsBefore >= 0);
    QVERIFY2(ticks.size() >= 6, qPrintable(QString::number(ticks.size())));
    // A busy machine may hold a wake-up back now and then.
    const auto onHalfSeconds = std::count_if(ticks.cbegin(), ticks.cend(), [](qint64 at) { return at % 500 < 15; });
    QVERIFY2(onHalfSeconds * 4 >= ticks.size() * 3,
             qPrintable(QStringLiteral("%1 of %2 ticks on the half seconds").arg(onHalfSeconds).arg(ticks.size())));
    // Apart: a wake-up for each blink and one more for each 500 ms tick.
    QVERIFY2(blinks >= 4, qPrintable(QString::number(blinks)));
    QVERIFY2(sleeps <= blinks + 2, qPrintable(QStringLiteral("%1 sleeps for %2 blinks").arg(sleeps).arg(blinks)));
}

QTEST_GUILESS_MAIN(TimerRunnerTest)
#include "timerrunnertest.moc"
