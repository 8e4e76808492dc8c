/*
 * Tests RecordingSession's logic with no sound and no window, against FakeRecorder, scripted
 * dialogs and two timers on a virtual clock. Rig wires a session up: Timer24 and Timer25 on a
 * TimerTable, both attached, each state change recorded by name, and settings loaded. Its start()
 * queues a folder answer before calling session.start(). The tests check the default device and
 * profile choice, the states and recorder calls for each sequence of steps, and how
 * RecordingSettings become RecordSettings. They also check the MP3 refusal rules, the failure and
 * save messages, and the elapsed clock the timers drive.
 */
#include "fakerecorder.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "recording/recordingsession.h"
#include "scripteddialogs.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using State = RecordingSession::State;

// Names each State so a sequence of changes compares as one string; any other value gives an empty
// string.
QString name(State s)
{
    switch (s) {
    case State::Idle:
        return QStringLiteral("Idle");
    case State::Recording:
        return QStringLiteral("Recording");
    case State::Paused:
        return QStringLiteral("Paused");
    }
    return {};
}

// The session with its two timers on the virtual clock, no window.
struct Rig
{
    FakeRecorder recorder;
    ScriptedDialogs dialogs;
    VirtualTimerRunner runner;
    TimerTable timers{runner};
    // Timer25 ticks every 500 ms from the start (two tickStarterChecked per virtual second below);
    // Timer24, at 1000 ms, stays off until a take runs.
    TimerTable::Handle timer24 = timers.add(QStringLiteral("Timer24"), 1000, false);
    TimerTable::Handle timer25 = timers.add(QStringLiteral("Timer25"), 500, true);
    // Declared after the recorder, dialogs and timers it uses, so it is built after them and
    // destroyed before them.
    RecordingSession session{recorder, dialogs};
    QStringList states; // every stateChanged, in order

    Rig()
    {
        session.attachTimers(timers, timer24, timer25);
        QObject::connect(&session, &RecordingSession::stateChanged, [this](State s) { states << name(s); });
        // load() fills the device and profile choices from the recorder before any test starts a
        // take.
        session.load();
    }

    bool start(const QString &folder = QStringLiteral("/home/me/Takes"))
    {
        // With an empty folder no answer is queued, so the folder dialog returns none, as when the
        // user cancels it.
        if (!folder.isEmpty())
            dialogs.folders.enqueue(folder);
        return session.start();
    }
    QStringList elapsed() const
    {
        // Hours, minutes and seconds of the clock: an untouched field reads "00", a counted one
        // has no leading zero, as in {"00", "1", "1"} after 61 s.
        const RecordClock::Texts &t = session.clock().texts();
        return {t.hours, t.minutes, t.seconds};
    }
};

} // namespace

// Lets RecordingSettings be a data column.
Q_DECLARE_METATYPE(RecordingSettings)

class TestRecordingSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadChoosesTheFirstOfEachList_data()
    {
        QTest::addColumn<bool>("recorderHasLists");
        QTest::newRow("devices and profiles") << true;
        QTest::newRow("none: the take passes -1") << false;
    }

    void loadChoosesTheFirstOfEachList()
    {
        QFETCH(bool, recorderHasLists);
        FakeRecorder recorder;
        // With the fake's lists emptied there is nothing to choose, so device, input and WMA
        // profile stay at -1.
        if (!recorderHasLists) {
            recorder.devices.clear();
            recorder.profiles.clear();
        }
        ScriptedDialogs dialogs;
        RecordingSession session(recorder, dialogs);
        session.load();
        const int first = recorderHasLists ? 0 : -1;
        QCOMPARE(session.settings().device, first);
        QCOMPARE(session.settings().input, first);
        QCOMPARE(session.settings().wmaProfile, first);
        QCOMPARE(session.wmaProfiles().size(), recorderHasLists ? 2 : 0);
        if (recorderHasLists) {
            // The inputs follow the chosen device: choosing device 1 replaces the list.
            QCOMPARE(session.inputs(), QStringList{QStringLiteral("Input of Line In")});
            session.chooseDevice(1);
            QCOMPARE(session.inputs(), QStringList{QStringLiteral("Input of Microphone")});
            QCOMPARE(session.settings().device, 1);
        }
        dialogs.folders.enqueue(QStringLiteral("/tmp"));
        // A WMA take, so the chosen profile index is passed to the recorder.
        session.settings().format = RecordFormat::Wma;
        QVERIFY(session.start());
        QCOMPARE(recorder.starts.first().device, session.settings().device);
        QCOMPARE(recorder.starts.first().wmaProfile, first);
    }

    // Each row is what the user does, one word a step; then what the session went through
    // and what the recorder was asked, as starts/pauses/resumes/stops.
    void aTakeGoesThroughItsStates_data()
    {
        QTest::addColumn<QString>("steps");
        QTest::addColumn<QString>("states");
        QTest::addColumn<QString>("calls");
        // calls reads starts/pauses/resumes/stops, so 1/1/0/1 is one start, one pause, no resume,
        // one stop.
        QTest::newRow("start, stop") << "start stop" << "Recording Idle" << "1/0/0/1";
        QTest::newRow("pause and resume") << "start pause resume stop" << "Recording Paused Recording Idle" << "1/1/1/1";
        QTest::newRow("stopped while paused") << "start pause stop" << "Recording Paused Idle" << "1/1/0/1";
        // A start while recording neither changes the state nor starts the recorder again.
        QTest::newRow("a second start changes nothing") << "start start stop" << "Recording Idle" << "1/0/0/1";
        QTest::newRow("nothing to pause, resume or stop") << "pause resume stop" << "" << "0/0/0/0";
        // A resume while recording and a second pause are both ignored.
        QTest::newRow("resume while recording, pause twice")
            << "start resume pause pause stop" << "Recording Paused Idle" << "1/1/0/1";
        QTest::newRow("a take after a take") << "start stop start stop" << "Recording Idle Recording Idle" << "2/0/0/2";
    }

    void aTakeGoesThroughItsStates()
    {
        QFETCH(QString, steps);
        QFETCH(QString, states);
        QFETCH(QString, calls);
        Rig r;
        // Any word other than start, pause or resume counts as stop.
        for (const QString &step : steps.split(u' ')) {
            if (step == u"start")
                r.start();
            else if (step == u"pause")
                r.session.pause();
            else if (step == u"resume")
                r.session.resume();
            else
                r.session.stop();
        }
        QCOMPARE(r.states.join(u' '), states);
        QCOMPARE(QStringLiteral("%1/%2/%3/%4")
                     .arg(r.recorder.starts.size())
                     .arg(r.recorder.pauses)
                     .arg(r.recorder.resumes)
                     .arg(r.recorder.stops),
                 calls);
        // After the last step the fake recorder and the session must agree on whether a take runs.
        QCOMPARE(r.recorder.isRecording(), r.session.takeRuns());
    }

    void whatATakeIsMadeWith_data()
    {
        QTest::addColumn<RecordingSettings>("settings");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("channels");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bits");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("pitch"); // 99: the pitch is not used

        RecordingSettings s;
        // The defaults: MP3, stereo, 44100, 224 kb/s, volume 0.3, pitch off, test.mp3 in the
        // folder given.
        QTest::newRow("the defaults: stereo MP3 at 224") << s << "/r/test.mp3" << 2 << 44100 << 16 << 224 << 0.3 << 99;
        s.format = RecordFormat::Wave;
        s.waveChannels = 1;
        s.waveSampleRate = 8000;
        // WAV takes its own channel and rate fields; the bitrate of 224 is still passed on.
        QTest::newRow("wave, mono, 8000: 16 bit") << s << "/r/test.wav" << 1 << 8000 << 16 << 224 << 0.3 << 99;
        s = {};
        s.usePitch = true;
        s.pitchStep = 0;
        s.volumeStep = 10;
        // Pitch step 0 becomes -20 and volume step 10 becomes 1.0.
        QTest::newRow("pitch fully down, full volume") << s << "/r/test.mp3" << 2 << 44100 << 16 << 224 << 1.0 << -20;
        s = {};
        s.pitchStep = 40; // not used: not passed
        s.mp3Channels = 1;
        s.mp3SampleRate = 22050;
        s.mp3BitrateKbps = 160;
        QTest::newRow("mono MP3 at 22050 and 160") << s << "/r/test.mp3" << 1 << 22050 << 16 << 160 << 0.3 << 99;
    }

    void whatATakeIsMadeWith()
    {
        QFETCH(RecordingSettings, settings);
        QFETCH(QString, file);
        QFETCH(int, pitch);
        QVERIFY(settings.refusal().isEmpty());
        // take() builds the recorder's settings for the folder /r; the file's ending follows the
        // format.
        const RecordSettings take = settings.take(QStringLiteral("/r"));
        QCOMPARE(take.outputFile, file);
        QCOMPARE(int(take.format), int(settings.format));
        QTEST(take.channels, "channels");
        QTEST(take.sampleRate, "rate");
        QTEST(take.bitsPerSample, "bits");
        QTEST(take.bitrateKbps, "bitrate");
        QTEST(take.volume, "volume");
        QCOMPARE(take.usePitch, pitch != 99);
        if (take.usePitch)
            QCOMPARE(take.pitch, pitch);
        QVERIFY(!take.fromSpeaker);
    }

    void theDefaultsStartATakeInTheChosenFolder()
    {
        Rig r;
        QSignalSpy shown(&r.session, &RecordingSession::outputFileChanged);
        QVERIFY(r.start());
        // The folder dialog is asked once, titled Select Folder, and the choice is confirmed in
        // one text.
        QCOMPARE(r.dialogs.folderTitles, QStringList{QStringLiteral("Select Folder")});
        QCOMPARE(r.dialogs.texts(), QStringList{QStringLiteral("You selected : /home/me/Takes")});
        QCOMPARE(r.recorder.starts.size(), 1);
        const RecordSettings s = r.recorder.starts.first();
        QCOMPARE(s.outputFile, QStringLiteral("/home/me/Takes/test.mp3"));
        QCOMPARE(s.bitrateKbps, 224);
        QCOMPARE(s.device, 0);
        QCOMPARE(s.input, 0);
        QCOMPARE(r.session.outputFile(), QStringLiteral("/home/me/Takes/test.mp3"));
        QCOMPARE(shown.size(), 1);

        // Pitch and volume go to the recorder at once, and stay for the next take.
        r.session.setPitchStep(0);
        r.session.setVolumeStep(10);
        // Steps 0 and 10 reach the recorder during the take as pitch -20 and volume 1.0.
        QCOMPARE(r.recorder.pitches.last(), -20);
        QCOMPARE(r.recorder.volumes.last(), 1.0);
        r.session.stop();
        // usePitch is turned on so the next take passes the kept pitch.
        r.session.settings().usePitch = true;
        QVERIFY(r.start());
        QCOMPARE(r.recorder.starts.last().pitch, -20);
        QCOMPARE(r.recorder.starts.last().volume, 1.0);
    }

    void theRulesRefuseATake_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<QString>("refusal"); // empty: recorded
        const int mp3 = int(RecordFormat::Mp3), wave = int(RecordFormat::Wave);
        QTest::newRow("22050 at 192") << mp3 << 22050 << 192 << "your bitrate must equal or smaller than 160";
        QTest::newRow("22050 at 160") << mp3 << 22050 << 160 << "";
        QTest::newRow("44100 at 24") << mp3 << 44100 << 24 << "your bitrate must equal or greater than 32";
        QTest::newRow("44100 at 144") << mp3 << 44100 << 144 << "at 44100 khz your bitrate must be 128 or 160, not 144";
        // A rate with no MP3 rule is refused, with the rate named in the text.
        QTest::newRow("a rate MP3 has not") << mp3 << 96000 << 128 << "MP3 cannot be recorded at 96000 khz";
        // WAV skips the MP3 checks, so any bitrate passes.
        QTest::newRow("wave knows no bitrate") << wave << 22050 << 320 << "";
    }

    void theRulesRefuseATake()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, bitrate);
        QFETCH(QString, refusal);
        Rig r;
        RecordingSettings &s = r.session.settings();
        s.format = RecordFormat(format);
        s.mp3SampleRate = rate;
        s.mp3BitrateKbps = bitrate;
        QCOMPARE(s.refusal(), refusal);
        const bool accepted = refusal.isEmpty();
        // A refused take never reaches the recorder and shows the folder confirmation first, then
        // the refusal.
        QCOMPARE(r.start(), accepted);
        QCOMPARE(r.recorder.starts.size(), accepted ? 1 : 0);
        QStringList texts{QStringLiteral("You selected : /home/me/Takes")};
        if (!accepted)
            texts << refusal;
        QCOMPARE(r.dialogs.texts(), texts);
        // The file is named even when the take is refused; the clock counts only a take.
        QVERIFY(r.session.outputFile().startsWith(QStringLiteral("/home/me/Takes/test.")));
        // Timer25 switches Timer24 on at 500 ms, and Timer24 then ticks at 1500 and 2500, so an
        // accepted take reads 2 after 3000 ms; a refused one stays at 00.
        r.runner.advance(3000);
        QCOMPARE(r.timers.isEnabled(r.timer24), accepted);
        QCOMPARE(r.elapsed().last(), accepted ? QStringLiteral("2") : QStringLiteral("00"));
    }

    void cancellingTheFolderDoesNothing()
    {
        Rig r;
        QSignalSpy shown(&r.session, &RecordingSession::outputFileChanged);
        // An empty folder answer leaves no take, no message, no file signal and no state change.
        QVERIFY(!r.start(QString()));
        QVERIFY(r.recorder.starts.isEmpty());
        QVERIFY(r.dialogs.messages.isEmpty());
        QVERIFY(shown.isEmpty() && r.states.isEmpty());
        r.runner.advance(3000);
        QVERIFY(!r.timers.isEnabled(r.timer24));
    }

    void failuresEndTheTakeWithTheirMessage_data()
    {
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("states");
        QTest::newRow("a folder that cannot be written")
            << "start" << "The recording could not start." << "";
        QTest::newRow("the input breaks off") << "recording" << "The recording broke off and was not saved."
                                              << "Recording Idle";
        QTest::newRow("the input breaks off while paused")
            << "paused" << "The recording broke off and was not saved." << "Recording Paused Idle";
    }

    void failuresEndTheTakeWithTheirMessage()
    {
        QFETCH(QString, when);
        QFETCH(QString, text);
        QFETCH(QString, states);
        Rig r;
        // A refused start gives the folder's reason; a later break gives the device's.
        const QString why = when == u"start" ? QStringLiteral("/home/me/Takes cannot be written")
                                             : QStringLiteral("the device is gone");
        if (when == u"start")
            r.recorder.refuseStart = why;
        QCOMPARE(r.start(), when != u"start");
        // 2500 virtual ms let Timer24 switch on before the break.
        r.runner.advance(2500);
        if (when == u"paused")
            r.session.pause();
        if (when != u"start") {
            QVERIFY(r.timers.isEnabled(r.timer24));
            // breakOff reports the failure through the listener while the take runs or is paused.
            r.recorder.breakOff(why);
        }
        QCOMPARE(r.states.join(u' '), states);
        const ScriptedDialogs::Shown shown = r.dialogs.messages.last();
        QCOMPARE(shown.text, text);
        QCOMPARE(shown.informative, why);
        QCOMPARE(shown.icon, Dialogs::Icon::Critical);
        QCOMPARE(r.session.state(), State::Idle);
        QVERIFY(!r.timers.isEnabled(r.timer24));
        // Three more virtual seconds show nothing switches Timer24 back on after a failure.
        r.runner.advance(3000);
        QVERIFY(!r.timers.isEnabled(r.timer24));
        // The next take starts as any other.
        r.recorder.refuseStart.clear();
        QVERIFY(r.start());
    }

    void aFileThatCannotBeFinishedIsSaid()
    {
        Rig r;
        r.start();
        r.session.stop();
        QCOMPARE(r.dialogs.messages.size(), 1); // a finished take says nothing
        // A finish that arrives after the stop with an error becomes a save failure message, with
        // the error as its detail.
        r.recorder.listener->recordingFinished(QStringLiteral("/home/me/Takes/test.mp3"), QStringLiteral("disk full"));
        QCOMPARE(r.dialogs.messages.last().text, QStringLiteral("The recording could not be saved."));
        QCOMPARE(r.dialogs.messages.last().informative, QStringLiteral("disk full"));
    }

    void theRootFolderIsWarnedAboutAfterTheStart()
    {
        Rig r;
        QVERIFY(r.start(QStringLiteral("/")));
        QCOMPARE(r.recorder.starts.first().outputFile, QStringLiteral("/test.mp3"));
        // The root folder is accepted and the take runs; its warning comes only after the
        // confirmation.
        QCOMPARE(r.dialogs.texts(), (QStringList{QStringLiteral("You selected : /"),
                                                 QStringLiteral("You selected the Root folder which is not allowed")}));
        QVERIFY(r.session.takeRuns());
    }

    // The tick starter switches the elapsed time on once a take runs; pausing does not stop
    // it, stopping does, and the next take counts from zero.
    void theElapsedTimeCountsWhileATakeRuns()
    {
        Rig r;
        QSignalSpy checks(&r.session, &RecordingSession::tickStarterChecked);
        r.runner.advance(1000);
        // Timer25 fires twice in a second even with no take, but Timer24 stays off.
        QCOMPARE(checks.size(), 2);
        QVERIFY(!r.timers.isEnabled(r.timer24));
        r.start();
        QCOMPARE(r.elapsed(), (QStringList{"00", "00", "00"}));
        // The first Timer25 tick after the start switches Timer24 on.
        r.runner.advance(500);
        QVERIFY(r.timers.isEnabled(r.timer24));
        r.session.pause();
        // The 61 s spent paused still count: 00 hours, 1 minute, 1 second.
        r.runner.advance(61 * 1000);
        QCOMPARE(r.elapsed(), (QStringList{"00", "1", "1"}));
        r.session.stop();
        QVERIFY(!r.timers.isEnabled(r.timer24));
        // After the stop the clock keeps its last value.
        r.runner.advance(5000);
        QCOMPARE(r.elapsed(), (QStringList{"00", "1", "1"}));
        r.start();
        // A new take starts the clock again from zeros.
        QCOMPARE(r.elapsed(), (QStringList{"00", "00", "00"}));
    }
};

QTEST_MAIN(TestRecordingSession)
#include "recordingsessiontest.moc"
