#include "platform/filereads.h"
#include "support/stalledreads.h"
#include "support/uiwatchdog.h"

#include <QTest>
#include <QThread>
#include <memory>

class FileReadsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each read runs off the UI thread; its result comes back on it, in the order asked.
    void resultsComeBackOnTheUiThreadInOrder()
    {
        FileReads reads;
        QList<int> landed;
        QList<bool> onUi;
        bool readOffUi = true;
        for (int i = 0; i < 20; ++i)
            reads.run<int>(
                [i, &readOffUi, ui = QThread::currentThread()] {
                    if (QThread::currentThread() == ui)
                        readOffUi = false;
                    return i * i;
                },
                [&](int value) {
                    landed << value;
                    onUi << (QThread::currentThread() == QCoreApplication::instance()->thread());
                });
        QTRY_COMPARE(landed.size(), 20);
        for (int i = 0; i < 20; ++i)
            QCOMPARE(landed[i], i * i);
        QVERIFY(!onUi.contains(false));
        QVERIFY(readOffUi);
    }

    // The owner goes while a read hangs: that neither waits for the read nor lets its late
    // result, or the reads queued behind it, reach anyone.
    void goingAwayLeavesAStuckReadBehind()
    {
        StalledReads hung;
        int landed = 0;
        auto reads = std::make_unique<FileReads>();
        reads->run<int>([] { return 1; }, [&](int) { ++landed; });
        reads->run<int>([] { return 2; }, [&](int) { ++landed; });
        QTRY_COMPARE(hung.stuck(), 1);
        {
            UiWatchdog watchdog(15, "letting go of a read stuck on a hung mount");
            reads.reset();
        }
        hung.release();
        QTest::qWait(200);
        QCOMPARE(landed, 0);
        QCOMPARE(hung.stuck(), 1); // the queued read was dropped, not run
    }

    // Controller tests read at once, with no event loop.
    void hereReadsAtOnce()
    {
        FileReads reads(FileReads::Where::Here);
        int landed = 0;
        reads.run<int>([] { return 7; }, [&](int value) { landed = value; });
        QCOMPARE(landed, 7);
    }
};

QTEST_GUILESS_MAIN(FileReadsTest)
#include "filereadstest.moc"
