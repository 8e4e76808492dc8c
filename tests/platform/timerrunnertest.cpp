#include "platform/qttimerrunner.h"
#include "platform/virtualtimerrunner.h"

#include <QElapsedTimer>
#include <QTest>

// The virtual clock must break ties between timers as Qt does, or a test passes on an
// order that production never runs.
class TimerRunnerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tiesFireInQtsOrder();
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

QTEST_GUILESS_MAIN(TimerRunnerTest)
#include "timerrunnertest.moc"
