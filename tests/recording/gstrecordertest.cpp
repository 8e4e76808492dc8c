/*
 * Exercises GstRecorder directly, with no window, by recording a tone played into a null sink and
 * decoding the files it writes. Heard collects every listener callback so tests can wait on
 * finishes, failures and refusals. take() wraps the usual sequence of start, wait for the first
 * audio, record, stop and wait for the finish. The tests cover formats, rates and levels, pausing,
 * capture from the speaker's monitor, live pitch changes, unwritable or hung folders, the previous
 * file staying until a new take is complete, a restart right after a stop, and a source that
 * fails. StalledReads and UiWatchdog check that a start stuck on the file system holds neither the
 * event loop nor the exit.
 */
#include "platform/gstrecorder.h"
#include "nullsinkmonitor.h"
#include "recordedtake.h"
#include "testplatform.h"
#include "stalledreads.h"
#include "uiwatchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <gst/gst.h>

#include <unistd.h>

namespace {

// Listener that only records what it is told: failures and refusals are appended in arrival order,
// while each finish overwrites the last file and error and bumps a count, so tests with two takes
// tell them apart by the count.
struct Heard : Recorder::Listener
{
    QStringList failures;
    QStringList refusals;
    QString finished;
    QString finishError;
    int finishes = 0;
    void recordingFailed(const QString &why) override { failures << why; }
    void recordingRefused(const QString &why) override { refusals << why; }
    void recordingFinished(const QString &file, const QString &error) override
    {
        ++finishes;
        finished = file;
        finishError = error;
    }
};

// A recorder that tells `heard` what becomes of its takes.
struct ListenedRecorder
{
    GstRecorder recorder;
    Heard heard;
    // The listener is set before any start, so no callback of a take is missed.
    ListenedRecorder() { recorder.setListener(&heard); }
};

QByteArray contents(const QString &path)
{
    QFile f(path);
    // A missing or unreadable file reads as an empty array instead of failing the call.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestGstRecorder : public QObject
{
    Q_OBJECT

private:
    QByteArray nullSink_;
    // One folder shared by all tests of the object, so names such as test.mp3 are reused from test
    // to test.
    QTemporaryDir dir_;

    // Records `ms` of what plays into the null sink and waits for the file.
    bool take(GstRecorder &recorder, Heard &heard, const RecordSettings &settings, int ms)
    {
        QString error;
        if (!recorder.start(settings, &error)) {
            qWarning() << "start:" << error;
            return false;
        }
        // A busy sound server takes a while for its first buffer; the take counts from it.
        if (!waitFor([&] { return recorder.recordedSeconds() > 0; }))
            return false;
        QTest::qWait(ms);
        recorder.stop();
        // A finish gets up to 8000 ms; the take counts as good only if a finish came and it
        // carried no error.
        return waitFor([&] { return heard.finishes > 0; }, 8000) && heard.finishError.isEmpty();
    }

    QString readOnlyFolder()
    {
        const QString path = dir_.filePath(QStringLiteral("readonly"));
        QDir().mkpath(path);
        // Owner read and execute but no write: the folder can be entered and listed, yet no file
        // can be created in it.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
        return path;
    }

    // WAV settings writing into the shared folder; every other field keeps the RecordSettings
    // default.
    RecordSettings waveTake(const char *name) const
    {
        RecordSettings s;
        s.format = RecordFormat::Wave;
        s.outputFile = dir_.filePath(QString::fromLatin1(name));
        return s;
    }

private Q_SLOTS:
    void init()
    {
        nullSink_ = captureTheNullSinkMonitor();
        if (nullSink_.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to record from");
        QVERIFY(dir_.isValid());
    }

    void aTakeDecodesToItsFormatLengthAndTone_data()
    {
        // Each row gives the format, the requested channels, rate, bits and volume, then the
        // container the decoder must report and the rate and channels the file must have.
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<double>("volume");
        QTest::addColumn<QString>("container");
        QTest::addColumn<int>("expectRate");
        QTest::addColumn<int>("expectChannels");
        QTest::addColumn<int>("expectPeak"); // the tone's level; 0: only "loud"

        QTest::newRow("mp3 stereo 44100 224") << int(RecordFormat::Mp3) << 2 << 44100 << 16 << 1.0
                                              << "audio/mpeg" << 44100 << 2 << 0;
        QTest::newRow("mp3 mono 22050 160") << int(RecordFormat::Mp3) << 1 << 22050 << 16 << 1.0 << "audio/mpeg"
                                            << 22050 << 1 << 0;
        QTest::newRow("wma first profile") << int(RecordFormat::Wma) << 2 << 44100 << 16 << 1.0
                                           << "video/x-ms-asf" << 44100 << 2 << 0;
        // Only this row checks a level: at volume 0.3 the tone should come in near 4915; the other
        // rows require just a peak above 12000.
        QTest::newRow("wave mono 8000 16 bit, volume 0.3") << int(RecordFormat::Wave) << 1 << 8000 << 16 << 0.3
                                                           << "audio/x-wav" << 8000 << 1 << 4915;
        QTest::newRow("wave stereo 22050 8 bit") << int(RecordFormat::Wave) << 2 << 22050 << 8 << 1.0
                                                 << "audio/x-wav" << 22050 << 2 << 0;
    }

    void aTakeDecodesToItsFormatLengthAndTone()
    {
        QFETCH(int, format);
        QFETCH(int, channels);
        QFETCH(int, rate);
        QFETCH(int, bits);
        QFETCH(double, volume);
        QFETCH(QString, container);
        QFETCH(int, expectRate);
        QFETCH(int, expectChannels);
        QFETCH(int, expectPeak);

        SinkTone tone(nullSink_);
        QVERIFY(tone.playing());
        // The tone plays for 300 ms before the recorder is made, so sound is already flowing when
        // the take begins.
        QTest::qWait(300);
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        // Indexed by the format's integer value, so the order must follow RecordFormat's values
        // for Wave, Wma and Mp3.
        const QString ending[] = {QStringLiteral("wav"), QStringLiteral("wma"), QStringLiteral("mp3")};
        const QString target = dir_.filePath(QStringLiteral("test.") + ending[format]);
        RecordSettings s;
        s.format = RecordFormat(format);
        s.outputFile = target;
        s.channels = channels;
        s.sampleRate = rate;
        s.bitsPerSample = bits;
        // Rows at 22050 are given 160 kb/s and every other rate 224.
        s.bitrateKbps = rate == 22050 ? 160 : 224;
        s.volume = volume;
        QVERIFY(take(recorder, heard, s, 2000));
        QCOMPARE(heard.finished, target);
        QVERIFY(heard.failures.isEmpty());
        // The part file the take was written to must not outlive the finish.
        QVERIFY(!QFile::exists(GstRecorder::partFile(target)));

        const RecordedTake file = RecordedTake::decode(target);
        QVERIFY(file.decoded);
        QCOMPARE(file.container, container);
        QCOMPARE(file.sampleRate, expectRate);
        QCOMPARE(file.channels, expectChannels);
        QVERIFY2(qAbs(file.seconds() - 2.0) < 0.5, qPrintable(QString::number(file.seconds())));
        QVERIFY2(qAbs(file.frequency - 440) < 440 * 0.03, qPrintable(QString::number(file.frequency)));
        if (expectPeak > 0)
            // Resampling rings a little.
            QVERIFY2(qAbs(file.level - expectPeak) < expectPeak * 6 / 100, qPrintable(QString::number(file.level)));
        else
            QVERIFY2(file.peak > 12000, qPrintable(QString::number(file.peak)));
        // An 8-bit WAV holds one byte per sample per channel after a 44-byte header: 2 s of stereo
        // at 22050 is 44100 frames, so about 44 + 88200 bytes.
        if (bits == 8)
            QCOMPARE(QFileInfo(target).size(), 44 + file.frames * channels); // one byte a sample
    }

    void aPausedStretchIsLeftOut()
    {
        SinkTone tone(nullSink_);
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s = waveTake("paused.wav");
        QString error;
        QVERIFY2(recorder.start(s, &error), qPrintable(error));
        QVERIFY(waitFor([&] { return recorder.recordedSeconds() > 0; }));
        QTest::qWait(1000);
        recorder.pause();
        QVERIFY(recorder.isPaused());
        QTest::qWait(1500);
        recorder.resume();
        QTest::qWait(1000);
        recorder.stop();
        QVERIFY(waitFor([&] { return heard.finishes > 0; }));
        const RecordedTake file = RecordedTake::decode(s.outputFile);
        QVERIFY2(qAbs(file.seconds() - 2.0) < 0.5, qPrintable(QString::number(file.seconds())));
        QVERIFY2(qAbs(file.frequency - 440) < 440 * 0.03, qPrintable(QString::number(file.frequency)));
    }

    void fromTheSpeakerRecordsWhatTheComputerPlays()
    {
        // The device given is one that cannot be opened: the speaker's monitor is used instead.
        qputenv("VANTREL_CAPTURE_DEVICE", "vantrel_no_such_source");
        SinkTone tone(nullSink_); // the null sink is the server's default output
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s = waveTake("speaker.wav");
        s.fromSpeaker = true;
        QVERIFY(take(recorder, heard, s, 1000));
        const RecordedTake file = RecordedTake::decode(s.outputFile);
        QVERIFY2(qAbs(file.frequency - 440) < 440 * 0.03, qPrintable(QString::number(file.frequency)));
    }

    void thePitchMovesTheTone_data()
    {
        QTest::addColumn<int>("pitch");
        // A pitch of ±20 is named as ten semitones; the expected frequency is taken from
        // Recorder::pitchRatio, not worked out here.
        QTest::newRow("+20 up ten semitones") << 20;
        QTest::newRow("-20 down ten semitones") << -20;
    }

    void thePitchMovesTheTone()
    {
        QFETCH(int, pitch);
        SinkTone tone(nullSink_);
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s = waveTake("pitch.wav");
        s.usePitch = true;
        s.pitch = 0;
        QString error;
        QVERIFY2(recorder.start(s, &error), qPrintable(error));
        // The take starts at pitch 0 and is moved while running, so this checks the live path and
        // not the start setting.
        recorder.setPitch(pitch); // live, as the slider passes it
        QVERIFY(waitFor([&] { return recorder.recordedSeconds() > 0; }));
        QTest::qWait(2000);
        recorder.stop();
        QVERIFY(waitFor([&] { return heard.finishes > 0; }));
        const RecordedTake file = RecordedTake::decode(s.outputFile);
        const double expected = 440 * Recorder::pitchRatio(pitch);
        // The tolerance is 5% here, against 3% for tones that are not shifted.
        QVERIFY2(qAbs(file.frequency - expected) < expected * 0.05,
                 qPrintable(QStringLiteral("%1 Hz, expected %2").arg(file.frequency).arg(expected)));
    }

    void aFolderThatCannotBeWrittenGivesTheReasonAndNoFile_data()
    {
        QTest::addColumn<QString>("folder");
        // A folder that does not exist.
        QTest::newRow("gone") << dir_.filePath(QStringLiteral("gone"));
        // Root writes into any folder of a disk; nobody creates files in /proc.
        QTest::newRow("read-only") << (geteuid() == 0 ? QStringLiteral("/proc") : readOnlyFolder());
    }

    void aFolderThatCannotBeWrittenGivesTheReasonAndNoFile()
    {
        QFETCH(QString, folder);
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s;
        s.outputFile = folder + QStringLiteral("/test.mp3");
        QString error;
        // The folder is tried off the UI thread: the answer comes as a refusal.
        QVERIFY2(recorder.start(s, &error), qPrintable(error));
        QTRY_COMPARE(heard.refusals, QStringList{folder + QStringLiteral(" cannot be written")}); // not the hidden part file
        QVERIFY(!recorder.isRecording());
        QVERIFY(!QFile::exists(s.outputFile));
        // A short wait lets any late callback arrive before checking that the refusal came once
        // and no failure followed it.
        QTest::qWait(100);
        QVERIFY(heard.failures.isEmpty()); // told once
        QCOMPARE(heard.refusals.size(), 1);
    }

    // A folder on a network mount that stopped answering: start() returns at once and the
    // window goes on; the answer comes when the file call does.
    void aFolderOnAHungMountNeverHoldsTheStart()
    {
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s;
        s.outputFile = dir_.filePath(QStringLiteral("gone/test.mp3"));
        // The start's file call is held by hung until release(); stuck() tells how many calls it
        // holds.
        StalledReads hung;
        UiWatchdog watchdog(15, "a take's start on a hung mount");
        QString error;
        QVERIFY2(recorder.start(s, &error), qPrintable(error));
        QTRY_COMPARE(hung.stuck(), 1);
        // More than ten heartbeats in 100 ms shows the event loop kept turning while the start was
        // stuck.
        QVERIFY(heartbeatsDuring(100) > 10);
        QVERIFY(heard.refusals.isEmpty());
        hung.release();
        // Only after the file call is released does the refusal for the missing folder arrive.
        QTRY_COMPARE(heard.refusals, QStringList{dir_.filePath(QStringLiteral("gone")) + QStringLiteral(" cannot be written")});
        QVERIFY(!recorder.isRecording());
    }

    // The program ends while a take's part file hangs: the recorder goes at once.
    void aStartStuckOnAHungMountDoesNotHoldTheExit()
    {
        // Held by unique_ptr so the recorder can be destroyed mid-test while its start is still
        // stuck.
        auto r = std::make_unique<ListenedRecorder>();
        RecordSettings s;
        s.outputFile = dir_.filePath(QStringLiteral("far.mp3"));
        StalledReads hung;
        QString error;
        QVERIFY2(r->recorder.start(s, &error), qPrintable(error));
        QTRY_COMPARE(hung.stuck(), 1);
        {
            UiWatchdog watchdog(3, "ending with a take's start stuck on a hung mount");
            // Destroying the recorder must end within the three seconds the watchdog allows, even
            // though its start is still blocked.
            r.reset();
        }
        hung.release();
        // Once released, the abandoned start must not create the file.
        QTest::qWait(100);
        QVERIFY(!QFile::exists(s.outputFile));
    }

    void thePreviousTakeStaysUntilTheNewOneIsComplete()
    {
        SinkTone tone(nullSink_);
        const QString target = dir_.filePath(QStringLiteral("test.mp3"));
        {
            // The previous take is written and closed before recording begins.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("the previous take");
        }
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s;
        s.outputFile = target;
        QString error;
        QVERIFY2(recorder.start(s, &error), qPrintable(error));
        // Once the part file holds data, the old file must still hold its old bytes: the new take
        // replaces it only when finished.
        QVERIFY(waitFor([&] { return QFileInfo(GstRecorder::partFile(target)).size() > 0; }));
        QCOMPARE(contents(target), QByteArray("the previous take"));
        recorder.stop();
        QVERIFY(waitFor([&] { return heard.finishes > 0; }));
        QVERIFY(RecordedTake::decode(target).decoded);
    }

    void aStartRightAfterAStopFinishesTheFirstTakeFirst()
    {
        SinkTone tone(nullSink_);
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings first;
        first.format = RecordFormat::Wma;
        first.outputFile = dir_.filePath(QStringLiteral("first.wma"));
        QString error;
        QVERIFY2(recorder.start(first, &error), qPrintable(error));
        QVERIFY(waitFor([&] { return recorder.recordedSeconds() > 1; }));
        recorder.stop();
        // The second take copies the first's settings; only the file differs.
        RecordSettings second = first;
        second.outputFile = dir_.filePath(QStringLiteral("second.wma"));
        {
            // The first take is completed on the recorder's worker, not waited for here.
            UiWatchdog watchdog(2, "a take started right after a stop");
            QVERIFY2(recorder.start(second, &error), qPrintable(error));
        }
        // The first finish must name the first file, carry no error and be over 0.8 s long, while
        // the second take is already recording.
        QVERIFY(waitFor([&] { return heard.finishes == 1; }));
        QCOMPARE(heard.finished, first.outputFile);
        QVERIFY(heard.finishError.isEmpty());
        QVERIFY(RecordedTake::decode(first.outputFile).seconds() > 0.8);
        QVERIFY(recorder.isRecording());
        QVERIFY(waitFor([&] { return recorder.recordedSeconds() > 0.5; }));
        recorder.stop();
        QVERIFY(waitFor([&] { return heard.finishes == 2; }));
        QVERIFY(RecordedTake::decode(second.outputFile).decoded);
    }

    void aSourceThatFailsEndsTheTakeAndKeepsNoPart()
    {
        qputenv("VANTREL_CAPTURE_DEVICE", "vantrel_no_such_source");
        ListenedRecorder r;
        auto &[recorder, heard] = r;
        RecordSettings s = waveTake("nosource.wav");
        QString error;
        // The start may fail at once with an error, or succeed and fail later through the
        // listener; either way nothing is left on disk.
        const bool started = recorder.start(s, &error);
        if (started)
            QVERIFY(waitFor([&] { return !heard.failures.isEmpty(); }));
        else
            QVERIFY(!error.isEmpty());
        QVERIFY(!recorder.isRecording());
        QVERIFY(!QFile::exists(s.outputFile));
        QVERIFY(!QFile::exists(GstRecorder::partFile(s.outputFile)));
    }
};

QTEST_MAIN(TestGstRecorder)
#include "gstrecordertest.moc"
