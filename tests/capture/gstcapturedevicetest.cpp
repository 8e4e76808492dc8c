/*
 * Runs GstCaptureDevice against GStreamer descriptions set through VANTREL_CAPTURE_DEVICE. Peaks,
 * the listener, runs on the capture thread and keeps a byte count, the loudest sample on each
 * channel and a count of failures. The tests check the delivered rate and level, that delivery
 * stops at close, that a source which cannot be built or started leaves the device closed, and
 * that an input index past the list is refused.
 */
#include "platform/gstcapturedevice.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>

namespace {

// Keeps what a capture thread delivers: the byte count and the loudest sample per channel.
class Peaks : public CaptureDevice::Listener
{
public:
    std::atomic<qint64> bytes{0};
    std::atomic<int> left{0};
    std::atomic<int> right{0};
    std::atomic<int> failures{0};

    void captured(const char *data, qsizetype size) override
    {
        const auto *s = reinterpret_cast<const qint16 *>(data);
        int l = left, r = right;
        // The data holds interleaved stereo pairs: even samples are left, odd ones right. The
        // bound stops before a trailing unpaired sample.
        for (qsizetype i = 0; i + 1 < size / 2; i += 2) {
            l = qMax(l, qAbs(int(s[i])));
            r = qMax(r, qAbs(int(s[i + 1])));
        }
        left = l;
        right = r;
        bytes += size;
    }
    void failed(const QString &) override { ++failures; }
};

void waitMs(int ms)
{
    QElapsedTimer t;
    t.start();
    // Sleeps without running the event loop, so only what the capture thread delivers directly is
    // counted.
    while (t.elapsed() < ms)
        QTest::qSleep(10);
}

} // namespace

class GstCaptureDeviceTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capturesSixteenBitInterleavedPcmAtTheAskedRate()
    {
        qputenv("VANTREL_CAPTURE_DEVICE", "audiotestsrc is-live=true wave=sine volume=0.5");
        GstCaptureDevice device;
        Peaks peaks;
        QString error;
        QVERIFY2(device.open(-1, {22050, 2, 20000}, &peaks, &error), qPrintable(error));
        QVERIFY(device.isOpen());
        const qint64 start = peaks.bytes;
        waitMs(1000);
        const qint64 perSecond = peaks.bytes - start;
        device.close();
        QVERIFY(!device.isOpen());
        // 22050 pairs of two bytes each, a second of a live source, give or take a period.
        QVERIFY2(qAbs(perSecond - 22050 * 4) < 22050 * 4 / 5, qPrintable(QString::number(perSecond)));
        // A sine at volume 0.5 peaks at half of 32768, which is 16384.
        QVERIFY2(qAbs(peaks.left - 16384) < 300, qPrintable(QString::number(peaks.left)));
        QVERIFY2(qAbs(peaks.right - 16384) < 300, qPrintable(QString::number(peaks.right)));

        const qint64 atClose = peaks.bytes;
        waitMs(200);
        // No bytes may arrive during the 200 ms after close.
        QCOMPARE(peaks.bytes.load(), atClose);
        QCOMPARE(peaks.failures.load(), 0);
    }

    void anInputThatCannotOpenLeavesNothingOpen_data()
    {
        QTest::addColumn<QByteArray>("capture");
        QTest::addColumn<QByteArray>("server");
        QTest::newRow("sound server down") << QByteArray() << QByteArray("unix:/nonexistent/vantrel");
        QTest::newRow("broken description") << QByteArray("nosuchelement is-live=true") << QByteArray();
        QTest::newRow("source that fails") << QByteArray("filesrc location=/nonexistent/vantrel.raw") << QByteArray();
    }
    void anInputThatCannotOpenLeavesNothingOpen()
    {
        QFETCH(QByteArray, capture);
        QFETCH(QByteArray, server);
        const QByteArray serverBefore = qgetenv("PULSE_SERVER");
        qputenv("VANTREL_CAPTURE_DEVICE", capture);
        if (!server.isEmpty())
            qputenv("PULSE_SERVER", server);
        GstCaptureDevice device;
        Peaks peaks;
        QString error;
        const bool opened = device.open(-1, {44100, 2, 10000}, &peaks, &error);
        // Refused at once when it cannot be built, else the start fails on the worker and
        // the listener hears it.
        if (opened)
            QTRY_COMPARE_WITH_TIMEOUT(peaks.failures.load(), 1, 5000);
        // PULSE_SERVER is put back before the checks, so the tests that follow see the server as
        // before.
        if (serverBefore.isEmpty())
            qunsetenv("PULSE_SERVER");
        else
            qputenv("PULSE_SERVER", serverBefore);
        QVERIFY(!device.isOpen());
        // Either open failed and gave a reason, or it succeeded and the failure was reported to
        // the listener afterwards.
        QVERIFY(opened || !error.isEmpty());
    }

    void anInputNotListedGivesNoSource()
    {
        GstCaptureDevice device;
        // count is one past the last valid index.
        const int count = int(device.deviceNames().size());
        QString error;
        QVERIFY(!device.createSource(count, &error));
        QVERIFY(!error.isEmpty());
        Peaks peaks;
        QVERIFY(!device.open(count, {}, &peaks));
        QVERIFY(!device.isOpen());
    }
};

QTEST_GUILESS_MAIN(GstCaptureDeviceTest)
#include "gstcapturedevicetest.moc"
