/*
 * Checks WaveInRecorder against FakeCaptureDevice, which records how it was opened and lets a test
 * feed bytes or break the input off from any thread. The recorder cuts the stream into whole
 * buffers from a fixed ring and emits GotData for each on the UI thread. Fixture records the first
 * sample, the byte count and the thread of every GotData call. The tests cover failed starts,
 * device selection, buffer cutting, what is dropped when the ring is full, stopping and a lost
 * input.
 */
#include "capture/waveinrecorder.h"
#include "support/fakecapturedevice.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <thread>

namespace {

// `count` samples numbering on from `first`, so a buffer shows which stretch it holds.
QByteArray counting(int first, int count)
{
    QByteArray bytes(count * 2, Qt::Uninitialized);
    auto *s = reinterpret_cast<qint16 *>(bytes.data());
    for (int i = 0; i < count; ++i)
        s[i] = qint16((first + i) % 30000);
    return bytes;
}

struct Fixture
{
    Fixture()
    {
        auto fake = std::make_unique<FakeCaptureDevice>();
        // The raw pointer stays valid only while recorder, which owns the device, exists.
        device = fake.get();
        recorder = std::make_unique<WaveInRecorder>(std::move(fake));
        QObject::connect(recorder.get(), &WaveInRecorder::GotData, recorder.get(),
                         [this](std::span<const qint16> buffer, int bytes) {
                             // An empty buffer is recorded as -1.
                             firsts.append(buffer.empty() ? -1 : buffer[0]);
                             sizes.append(bytes);
                             threads.append(QThread::currentThread());
                             // onData lets a test act inside GotData.
                             if (onData)
                                 onData(buffer);
                         });
    }
    FakeCaptureDevice *device = nullptr;
    std::unique_ptr<WaveInRecorder> recorder;
    QList<int> firsts;
    QList<int> sizes;
    QList<QThread *> threads;
    std::function<void(std::span<const qint16>)> onData;
};

} // namespace

class WaveInRecorderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anInputThatCannotOpenLeavesNothingBehind()
    {
        Fixture f;
        f.device->opens = false;
        QVERIFY(!f.recorder->StartRecord(44100, 2));
        QVERIFY(!f.recorder->IsRecording());
        QVERIFY(!f.device->isOpen());
        f.device->feed(counting(0, 10000));
        // Whatever is fed after a failed start must produce no GotData.
        QCoreApplication::processEvents();
        QVERIFY(f.firsts.isEmpty());

        f.device->opens = true;
        f.recorder->setBufferCount(0); // a ring that holds nothing
        QVERIFY(!f.recorder->StartRecord(44100, 2));
        // A ring of zero buffers makes the start fail before the device is opened.
        QCOMPARE(f.device->opened, 0);

        WaveInRecorder noInput(nullptr);
        QVERIFY(!noInput.StartRecord(44100, 2));
        // With no device, starting fails, but stopping still returns true.
        QVERIFY(noInput.StopRecord());
    }

    void opensTheSelectedInputInTheAskedFormat()
    {
        Fixture f;
        QVERIFY(f.recorder->StartRecord(22050, 1));
        QCOMPARE(f.device->lastDevice, -1);
        QCOMPARE(f.device->lastRate, 22050);
        QCOMPARE(f.device->lastChannels, 1);
        // 10240 bytes are 5120 mono samples; 5120 / 22050 s is 232199.5 µs, kept as 232199.
        QCOMPARE(f.device->lastPeriodUs, 232199); // 10240 bytes of 16-bit mono at 22050 Hz
        QVERIFY(f.recorder->IsRecording());
        QVERIFY(f.recorder->StopRecord());
        QVERIFY(!f.device->isOpen());
        QVERIFY(f.recorder->StopRecord()); // idle: still true

        QVERIFY(f.recorder->SelectDevice(1));
        QVERIFY(f.recorder->StartRecord(44100, 2));
        QCOMPARE(f.device->lastDevice, 1);
    }

    void selectDeviceOutOfRangeChangesNothing_data()
    {
        QTest::addColumn<int>("index");
        QTest::newRow("-1") << -1;
        // The fake lists two inputs, so 2 is one past the last valid index.
        QTest::newRow("DeviceCount") << 2;
        QTest::newRow("far") << 1000;
    }
    void selectDeviceOutOfRangeChangesNothing()
    {
        QFETCH(int, index);
        Fixture f;
        QCOMPARE(f.recorder->DeviceCount(), 2);
        QCOMPARE(f.recorder->DeviceName(1), QStringLiteral("Monitor of Null Output"));
        QCOMPARE(f.recorder->DeviceName(index), QString());
        QVERIFY(f.recorder->SelectDevice(0));
        QVERIFY(!f.recorder->SelectDevice(index));
        QCOMPARE(f.recorder->SelectedDevice(), 0);
    }

    void cutsTheStreamIntoWholeBuffersInOrder()
    {
        Fixture f;
        f.recorder->setBufferSize(1000); // 500 samples
        QVERIFY(f.recorder->StartRecord(44100, 2));
        // Pieces that straddle buffer ends, odd byte counts included.
        const QByteArray stream = counting(0, 1600);
        // 1600 samples are 3200 bytes, fed as nine pieces of 333 bytes and one of 203.
        for (qsizetype at = 0; at < stream.size(); at += 333) {
            f.device->feed(stream.mid(at, 333));
            QCoreApplication::processEvents();
        }
        QCOMPARE(f.firsts, (QList<int>{0, 500, 1000}));
        // Three whole 1000-byte buffers come from 3200 bytes; the remaining 200 bytes wait for
        // more data.
        QCOMPARE(f.sizes, (QList<int>{1000, 1000, 1000}));
    }

    void raisesGotDataOnTheUiThread()
    {
        Fixture f;
        QVERIFY(f.recorder->StartRecord(44100, 2));
        // 15360 samples fill three buffers of 10240 bytes.
        std::thread capture([&] { f.device->feed(counting(0, 5120 * 3)); });
        capture.join();
        QTRY_COMPARE(f.firsts.size(), 3);
        for (QThread *t : std::as_const(f.threads))
            QCOMPARE(t, QThread::currentThread());
    }

    void aBufferIsNotReusedWhileItsGotDataRuns()
    {
        Fixture f;
        f.recorder->setBufferCount(3);
        f.recorder->setBufferSize(200);
        QVERIFY(f.recorder->StartRecord(44100, 2));
        bool intact = true;
        f.onData = [&](std::span<const qint16> buffer) {
            // Only the first GotData call feeds the flood; later calls return at once.
            if (f.firsts.size() > 1)
                return;
            const std::vector<qint16> before(buffer.begin(), buffer.end());
            // Ten rings' worth arrives while the receiver still reads.
            std::thread capture([&] { f.device->feed(counting(1000, 100 * 30)); });
            capture.join();
            intact = std::equal(before.begin(), before.end(), buffer.begin(), buffer.end());
        };
        f.device->feed(counting(0, 100));
        QTRY_VERIFY(f.firsts.size() >= 3);
        QVERIFY(intact);
        // Two buffers were free for the flood: the newest sound came through, the rest was dropped.
        QVERIFY(f.recorder->droppedBuffers() > 0);
        // Two free buffers can hold only the last two of the 30: 3800 and 3900.
        QCOMPARE(f.firsts.mid(1), (QList<int>{1000 + 100 * 28, 1000 + 100 * 29}));
    }

    void whenTheUiFallsBehindTheOldestSoundIsDropped()
    {
        Fixture f;
        f.recorder->setBufferSize(200);
        QVERIFY(f.recorder->StartRecord(44100, 2));
        // 1200 samples make twelve 200-byte buffers, and only the five newest are kept.
        f.device->feed(counting(0, 100 * 12)); // twelve buffers, five in the ring
        QCoreApplication::processEvents();
        QCOMPARE(f.firsts, (QList<int>{700, 800, 900, 1000, 1100}));
        // The seven oldest buffers, starting at 0 through 600, were dropped.
        QCOMPARE(f.recorder->droppedBuffers(), 7);
        // Given back after GotData, the ring goes round again.
        f.device->feed(counting(5000, 100 * 2));
        QCoreApplication::processEvents();
        // Numbering from 5000, the two new buffers start at 5000 and 5100.
        QCOMPARE(f.firsts.mid(5), (QList<int>{5000, 5100}));
    }

    void noGotDataAfterStopRecord()
    {
        Fixture f;
        QVERIFY(f.recorder->StartRecord(44100, 2));
        // 10240 samples make two buffers, queued but not yet delivered.
        f.device->feed(counting(0, 5120 * 2)); // reported, not yet handled
        QVERIFY(f.recorder->StopRecord());
        QCoreApplication::processEvents();
        QVERIFY(f.firsts.isEmpty());

        // Nor after a stop from within GotData.
        QVERIFY(f.recorder->StartRecord(44100, 2));
        f.onData = [&](std::span<const qint16>) { f.recorder->StopRecord(); };
        f.device->feed(counting(0, 5120 * 3));
        QCoreApplication::processEvents();
        // A second pass also runs anything posted during the first, so a late buffer would show up
        // here.
        QCoreApplication::processEvents();
        // Three buffers were queued, but only the first one reached GotData.
        QCOMPARE(f.firsts.size(), 1);
    }

    void anInputThatBreaksOffStopsTheRecorder()
    {
        Fixture f;
        QSignalSpy lost(f.recorder.get(), &WaveInRecorder::inputLost);
        QVERIFY(f.recorder->StartRecord(44100, 2));
        // breakOff runs on another thread, as a real capture thread would.
        std::thread capture([&] { f.device->breakOff(); });
        capture.join();
        QTRY_COMPARE(lost.size(), 1);
        QVERIFY(!f.recorder->IsRecording());
        QVERIFY(!f.device->isOpen());
        QVERIFY(f.recorder->StartRecord(44100, 2)); // and may start again
    }
};

QTEST_GUILESS_MAIN(WaveInRecorderTest)
#include "waveinrecordertest.moc"
