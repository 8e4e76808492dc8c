/*
 * Tests GstDeckBackend start-up and version checks, then GstDeckPlayer loading, looping, pausing,
 * seeking, volume and spectrum, against WAV and MP3 files generated in a temporary folder. Output
 * goes to the sink named in VANTREL_AUDIO_SINK, which init resets to a synchronised fakesink
 * before each test. Some tests switch it to a capture sink that writes raw samples to a file, so
 * that what was really output can be measured. Playback is asynchronous and position and length
 * are optional, so tests poll them with waitFor.
 */
#include "platform/gstdeckbackend.h"
#include "platform/gstdeckplayer.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

class GstDeckPlayerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void startUpCheck();
    void loopsAtTheEndWithoutStopping_data();
    void loopsAtTheEndWithoutStopping();
    void fileThatCannotBeOpened();
    void loadWhilePlayingFreesTheOldStreamAtOnce();
    void freshStreamPlaysAtTheVolumeSetBefore();
    void spectrumOfASinePeaksAtItsBin();
    void pauseResumeAndSeek();
    void manyLoadsLeaveNoDescriptorsBehind();

private:
    QTemporaryDir dir_;
};

void GstDeckPlayerTest::init()
{
    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");
}

void GstDeckPlayerTest::startUpCheck()
{
    GstDeckBackend backend;
    const std::optional<DeckStartFailure> failure = backend.start();
    // start returns a failure only when the backend cannot come up, and its detail becomes the
    // failure message.
    QVERIFY2(!failure, failure ? qPrintable(failure->detail) : "");
    // Only the 1.x line from 1.22 on is accepted, so 1.20, 0.10 and 2.22 are refused.
    QVERIFY(GstDeckBackend::supportedVersion(1, 22));
    QVERIFY(GstDeckBackend::supportedVersion(1, 24));
    QVERIFY(!GstDeckBackend::supportedVersion(1, 20));
    QVERIFY(!GstDeckBackend::supportedVersion(2, 22));
    QVERIFY(!GstDeckBackend::supportedVersion(0, 10));
    // deck(n) returns the same player for the same number and a different one for another number.
    // A new backend's decks hold no stream.
    QVERIFY(!backend.deck(1).hasStream());
    QCOMPARE(&backend.deck(2), &backend.deck(2));
    QVERIFY(&backend.deck(1) != &backend.deck(2));
}

void GstDeckPlayerTest::loopsAtTheEndWithoutStopping_data()
{
    QTest::addColumn<int>("format");
    QTest::newRow("wav") << int(TestMedia::Format::Wav);
    QTest::newRow("mp3") << int(TestMedia::Format::Mp3);
}

void GstDeckPlayerTest::loopsAtTheEndWithoutStopping()
{
    QFETCH(int, format);
    const auto f = TestMedia::Format(format);
    const QString path = dir_.filePath(QStringLiteral("loop.") + TestMedia::suffix(f));
    // WAV is written directly, while MP3 goes through TestMedia::encode, so looping is also
    // checked through a compressed decoder.
    QVERIFY(f == TestMedia::Format::Wav ? TestMedia::writeWav(path, 1.5) : TestMedia::encode(path, f, 1.5));

    GstDeckPlayer deck;
    QVERIFY(deck.load(path));
    QVERIFY(deck.play());
    QVERIFY(waitFor([&] { return deck.length().has_value(); }));
    // The reported length of the 1.5 s file must be within 0.1 s of it.
    QVERIFY2(qAbs(*deck.length() - 1.5) < 0.1, qPrintable(QString::number(*deck.length())));
    // Waiting until past 1.2 s means the 0.1–0.8 s window below can only be met after wrapping
    // around.
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 1.2; }));
    // Back at the start and going on, without a reload.
    QVERIFY(waitFor([&] { const double p = deck.position().value_or(-1); return p > 0.1 && p < 0.8; }, 3000));
    QVERIFY(deck.hasStream());
    const double at = *deck.position();
    // Takes one position and waits until 0.2 s beyond it, which shows the looped stream keeps
    // advancing.
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > at + 0.2; }));
}

void GstDeckPlayerTest::fileThatCannotBeOpened()
{
    GstDeckPlayer deck;
    // A missing file fails load and leaves no stream. The calls after it must be harmless: play
    // fails, position is empty, and spectrum returns false without touching the buffer prefilled
    // with 7.
    QVERIFY(!deck.load(dir_.filePath(QStringLiteral("missing.mp3"))));
    QVERIFY(!deck.hasStream());
    QVERIFY(!deck.play());
    QCOMPARE(deck.position(), std::optional<double>());
    // A failed load must not create the file.
    QVERIFY(!QFile::exists(dir_.filePath(QStringLiteral("missing.mp3"))));
    DeckPlayer::Spectrum spectrum;
    spectrum.fill(7);
    QVERIFY(!deck.spectrum(spectrum));
    QCOMPARE(spectrum[3], 7.0f);
    deck.pause();
    deck.resume();
    deck.seek(3);

    // Opens, but is no sound at all: the stream goes away by itself.
    const QString junk = dir_.filePath(QStringLiteral("junk.mp3"));
    QFile file(junk);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The filler bytes open as a file, so load accepts them, but play finds no audio. The stream
    // then drops, and no length is ever known.
    file.write(QByteArray(4000, '\x11'));
    file.close();
    QVERIFY(deck.load(junk));
    deck.play();
    QVERIFY(waitFor([&] { return !deck.hasStream(); }));
    QCOMPARE(deck.length(), std::optional<double>());
}

void GstDeckPlayerTest::loadWhilePlayingFreesTheOldStreamAtOnce()
{
    const QString first = dir_.filePath(QStringLiteral("first.wav"));
    const QString second = dir_.filePath(QStringLiteral("second.wav"));
    const QString raw = dir_.filePath(QStringLiteral("heard.raw"));
    QVERIFY(TestMedia::writeWav(first, 10));
    QVERIFY(TestMedia::writeWav(second, 4));
    // RealTime pacing makes the capture grow at playback speed, so its length in seconds can be
    // compared with the reported position.
    qputenv("VANTREL_AUDIO_SINK", TestMedia::captureSink(raw, TestMedia::Pace::RealTime).toUtf8());

    GstDeckPlayer deck;
    QVERIFY(deck.load(first));
    deck.play();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 1.0; }));
    const double at = *deck.position();
    // A failed load still frees the stream that was playing, straight away.
    QVERIFY(!deck.load(dir_.filePath(QStringLiteral("not-there.wav"))));
    QVERIFY(!deck.hasStream());
    // The pipeline stops on its worker and its file sink writes out what it holds; nothing
    // is played after the load.
    QTest::qWait(600);
    const double heard = TestMedia::readCapture(raw).seconds();
    // At most 0.25 s more than the position at the moment of the load may reach the capture.
    QVERIFY2(heard < at + 0.25, qPrintable(QStringLiteral("%1 s heard, %2 s played").arg(heard).arg(at)));

    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");
    QVERIFY(deck.load(first));
    deck.play();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 1.0; }));
    QVERIFY(deck.load(second));
    // The fallback of 9 makes an empty position fail. A load over a playing stream must start
    // again near 0.
    QVERIFY(deck.position().value_or(9) < 0.5);
    deck.play();
    QVERIFY(waitFor([&] { return deck.length().has_value(); }));
    QVERIFY(qAbs(*deck.length() - 4) < 0.1);
}

void GstDeckPlayerTest::freshStreamPlaysAtTheVolumeSetBefore()
{
    const QString tone = dir_.filePath(QStringLiteral("tone.wav"));
    const QString raw = dir_.filePath(QStringLiteral("volume.raw"));
    QVERIFY(TestMedia::writeWav(tone, 3)); // peak 16384
    qputenv("VANTREL_AUDIO_SINK", TestMedia::captureSink(raw, TestMedia::Pace::RealTime).toUtf8());

    GstDeckPlayer deck;
    // The volume is set before any stream exists, and the new stream must take it up. With a peak
    // of 16384, volume 30 expects 16384 × 0.30 ≈ 4915, so the deck scales samples linearly.
    deck.setVolume(30);
    QVERIFY(deck.load(tone));
    deck.play();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 0.8; }));
    // Ends the stream before the capture is read, so the file holds what was played.
    deck.free();
    const TestMedia::Capture heard = TestMedia::readCapture(raw, 0.1);
    QVERIFY(heard.frames > 10000);
    QVERIFY2(qAbs(heard.peak() - 4915) < 300, qPrintable(QString::number(heard.peak())));
}

void GstDeckPlayerTest::spectrumOfASinePeaksAtItsBin()
{
    // Bin 20 of a 512-point transform at 44.1 kHz.
    constexpr int kBin = 20;
    // 44100/512 gives bins about 86.13 Hz apart, so bin 20 is a tone at about 1722.66 Hz, centred
    // in its bin.
    const double freq = kBin * 44100.0 / GstDeckPlayer::kFftSize;
    const QString tone = dir_.filePath(QStringLiteral("bin20.wav"));
    QVERIFY(TestMedia::writeWav(tone, 3, freq)); // half of full scale

    GstDeckPlayer deck;
    QVERIFY(deck.load(tone));
    deck.play();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 0.5; }));
    DeckPlayer::Spectrum spectrum{};
    QVERIFY(deck.spectrum(spectrum));
    const auto peak = std::max_element(spectrum.begin(), spectrum.end());
    QCOMPARE(int(peak - spectrum.begin()), kBin);
    // A half-scale sine must read about 0.5 at its bin, so values are relative to full scale. Bins
    // five either side must stay below 0.01.
    QVERIFY2(qAbs(*peak - 0.5f) < 0.05f, qPrintable(QString::number(*peak)));
    QVERIFY(spectrum[kBin + 5] < 0.01f && spectrum[kBin - 5] < 0.01f);
}

void GstDeckPlayerTest::pauseResumeAndSeek()
{
    const QString tone = dir_.filePath(QStringLiteral("long.wav"));
    QVERIFY(TestMedia::writeWav(tone, 20));
    GstDeckPlayer deck;
    QVERIFY(deck.load(tone));
    // A seek made before preroll must be kept and applied once playback starts, which is why the
    // position then passes 12.3 s.
    deck.seek(12); // before it has even prerolled
    deck.play();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 12.3; }));
    deck.pause();
    QTest::qWait(200);
    const double paused = *deck.position();
    QTest::qWait(400);
    // While paused, the position may drift no more than 0.05 s over 400 ms.
    QVERIFY(qAbs(*deck.position() - paused) < 0.05);
    deck.seek(3);
    // A seek while paused moves the position to between 3 and 3.2 s without resuming playback.
    QVERIFY(waitFor([&] { const double p = deck.position().value_or(-1); return p >= 3 && p < 3.2; }));
    deck.resume();
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 3.4; }));
}

static int openDescriptors()
{
    // Counts the entries in /proc/self/fd, so this check needs Linux. System is included so that
    // sockets and other non-file entries are counted too.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size());
}

void GstDeckPlayerTest::manyLoadsLeaveNoDescriptorsBehind()
{
    // Every pipeline has a bus with a socket pair of its own: a message kept by mistake keeps
    // the pipeline, its bus and those two descriptors alive.
    const QString tone = dir_.filePath(QStringLiteral("short.wav"));
    QVERIFY(TestMedia::writeWav(tone, 0.5));
    // sync=false lets fakesink take samples as fast as they come, so the 310 runs finish quickly.
    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=false");
    GstDeckPlayer deck;
    const auto loadAndPlay = [&] {
        QVERIFY(deck.load(tone));
        deck.play();
        QVERIFY(waitFor([&] { return deck.length().has_value(); }));
    };
    // Ten warm-up runs let one-time setup settle before the baseline count.
    for (int i = 0; i < 10; ++i)
        loadAndPlay();
    const int before = openDescriptors();
    for (int i = 0; i < 300; ++i)
        loadAndPlay();
    deck.free();
    // Lets queued events run before the second count.
    QCoreApplication::processEvents();
    const int after = openDescriptors();
    // Up to four extra descriptors are allowed. Keeping each pipeline's two would leave about 600
    // after 300 loads.
    QVERIFY2(after <= before + 4, qPrintable(QStringLiteral("%1 -> %2 descriptors").arg(before).arg(after)));
}

QTEST_MAIN(GstDeckPlayerTest)
#include "gstdeckplayertest.moc"
