/*
 * Tests the recording window and the panel's record controls the way a user drives them, on a bare
 * panel. A fake recorder stands in for real audio, scripted dialogs for real dialogs, and a
 * virtual clock for real time. Each test builds a fresh Desk, which ties the session to two timers
 * and advances the clock once so the window exists. Tests then click panel or window controls
 * found by object name and check what reached the recorder and the dialogs, and which controls are
 * enabled. A take starts from record(), which queues a folder answer before clicking; stop(),
 * failures and the timers bring the session back to idle.
 */
#include "fakerecorder.h"
#include "platform/designsurface.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "recording/form100.h"
#include "recording/recordcontrols.h"
#include "recording/recordingsession.h"
#include "recording/wavewindow.h"
#include "scripteddialogs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <QWindow>

namespace {

// The DJ panel's record controls on a bare panel, the two timers on the virtual clock.
struct Desk
{
    FakeRecorder recorder;
    ScriptedDialogs dialogs;
    VirtualTimerRunner runner;
    // Members are built in declaration order, and each line here comes after everything it is
    // handed; moving one up would pass a reference to an object not yet constructed.
    TimerTable timers{runner};
    RecordingSession session{recorder, dialogs};
    QWidget panel;
    RecordControls controls{&panel, session, recorder, runner};

    Desk()
    {
        // Timer24 runs at 1000 ms and starts off, Timer25 at 500 ms and starts on. The tests find
        // Timer24 enabled only once a take is seen, and the 500 ms advance below matches one
        // Timer25 interval.
        const TimerTable::Handle timer24 = timers.add(QStringLiteral("Timer24"), 1000, false);
        const TimerTable::Handle timer25 = timers.add(QStringLiteral("Timer25"), 500, true);
        session.attachTimers(timers, timer24, timer25);
        runner.advance(500); // the tick starter's first check makes the window
    }

    // Dereferences without a check, so this is only valid after the constructor's advance has made
    // the window.
    Form100 &window() { return *controls.window(); }
    template <class T = QWidget>
    T *panelControl(const char *name) { return NamedWidgets::find<T>(&panel, QString::fromLatin1(name)); }
    template <class T = QWidget>
    T *windowControl(const char *name) { return NamedWidgets::find<T>(&window(), QString::fromLatin1(name)); }
    QString label(const char *name) { return panelControl<QLabel>(name)->text(); }
    // Hours, minutes, seconds, in that order: 61 s reads {"00","1","1"} and 3661 s reads
    // {"1","1","1"}.
    QStringList time() { return {label("Label41"), label("Label38"), label("Label39")}; }
    // Uses isHidden rather than isVisible because the panel is never shown, so isVisible would be
    // false whatever the code did.
    bool armed() { return !panelControl("Label43")->isHidden() && !panelControl("Label38")->isHidden(); }

    // Queues the folder answer before the click because the Record button asks for a folder at
    // once. An empty folder queues nothing, which the tests treat as a cancelled choice.
    void record(const QString &folder = QStringLiteral("/home/me/Takes"))
    {
        if (!folder.isEmpty())
            dialogs.folders.enqueue(folder);
        panelControl<QPushButton>("Command47")->click();
    }
    void stop() { panelControl<QPushButton>("Command48")->click(); }
    // findText gives -1 for an entry that is not in the list, which would clear the choice. The
    // QVERIFY catches a misspelt entry, though it returns only from this helper and the test
    // carries on marked as failed.
    void choose(const char *list, const char *entry)
    {
        QComboBox *box = windowControl<QComboBox>(list);
        box->setCurrentIndex(box->findText(QString::fromLatin1(entry)));
        QVERIFY(box->currentIndex() >= 0);
    }
    bool enabled(const char *name) { return windowControl(name)->isEnabled(); }
    bool idle() const { return session.state() == RecordingSession::State::Idle; }
};

} // namespace

class TestRecordingWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Right after the Desk is built, the window exists but is hidden, and its lists and sliders
    // hold their defaults.
    void theWindowIsMadeHiddenWithItsListsFilled()
    {
        Desk d;
        QVERIFY(d.controls.window());
        QVERIFY(!d.window().isVisible());
        QCOMPARE(d.window().windowTitle(), QStringLiteral("Audio Capture Recording Control"));
        QComboBox *bitrates = d.windowControl<QComboBox>("cbomp3bitrate");
        // 18 bitrates, running from "8 bps" at index 0 to "320 bps" at index 17.
        QCOMPARE(bitrates->count(), 18);
        QCOMPARE(bitrates->itemText(0), QStringLiteral("8 bps"));
        QCOMPARE(bitrates->itemText(17), QStringLiteral("320 bps"));
        QCOMPARE(bitrates->currentText(), QStringLiteral("224 bps"));
        QCOMPARE(d.windowControl<QComboBox>("cbomp3freq")->currentText(), QStringLiteral("44100"));
        QCOMPARE(d.windowControl<QComboBox>("cbofreq")->count(), 4);
        QCOMPARE(d.session.settings().waveBitsPerSample, 16);
        QCOMPARE(d.windowControl<QComboBox>("cbowma")->currentText(), QStringLiteral("Profile A"));
        QCOMPARE(d.windowControl<QComboBox>("cboaudiodevice")->currentText(), QStringLiteral("Line In"));
        QCOMPARE(d.windowControl<QComboBox>("cboinputpin")->currentText(), QStringLiteral("Input of Line In"));
        QCOMPARE(d.windowControl<QSlider>("SliderPitch")->value(), 20);
        QCOMPARE(d.windowControl<QSlider>("SliderRecordVol")->value(), 3);
        QVERIFY(d.windowControl<QRadioButton>("optMP3")->isChecked());
        QVERIFY(!d.enabled("cmdpitchdefault"));
        QVERIFY(!d.enabled("cmdpause") && !d.enabled("cmdresume") && d.idle());
        QVERIFY(d.windowControl<QLineEdit>("txtfilename")->text().isEmpty());

        // Choosing another device lists its inputs.
        QComboBox *devices = d.windowControl<QComboBox>("cboaudiodevice");
        // setCurrentIndex does not emit activated, a signal Qt sends only on user choice, so the
        // test emits it by hand to reach the code that refills the input list.
        devices->setCurrentIndex(1);
        Q_EMIT devices->activated(1);
        QCOMPARE(d.windowControl<QComboBox>("cboinputpin")->currentText(), QStringLiteral("Input of Microphone"));

        // Every control speaks its name.
        const QList<QWidget *> all = d.window().findChildren<QWidget *>();
        int controls = 0;
        for (QWidget *w : all) {
            // Only named widgets count; widgets without an object name are skipped.
            if (w->objectName().isEmpty())
                continue; // the parts Qt builds inside a list
            if (qobject_cast<QAbstractButton *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QSlider *>(w)
                || qobject_cast<QLineEdit *>(w) || qobject_cast<QScrollBar *>(w)) {
                ++controls;
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
        }
        // A lower bound, so the loop above cannot pass by finding nothing.
        QVERIFY(controls >= 19);
        // The accessible names keep their trailing space, and the comparison is exact.
        QCOMPARE(d.panelControl("Command47")->accessibleName(), QStringLiteral("Record "));
        QCOMPARE(d.panelControl("Command48")->accessibleName(), QStringLiteral("Stop "));
    }

    // With no settings touched, a take is MP3, stereo, 44100 Hz at 224 kb/s, written as test.mp3
    // in the chosen folder.
    void theDefaultsRecordStereoMp3At224()
    {
        Desk d;
        d.record();
        QCOMPARE(d.dialogs.folderTitles, QStringList{QStringLiteral("Select Folder")});
        QCOMPARE(d.dialogs.texts(), QStringList{QStringLiteral("You selected : /home/me/Takes")});
        QCOMPARE(d.recorder.starts.size(), 1);
        const RecordSettings s = d.recorder.starts.first();
        QCOMPARE(int(s.format), int(RecordFormat::Mp3));
        QCOMPARE(s.outputFile, QStringLiteral("/home/me/Takes/test.mp3"));
        QCOMPARE(s.channels, 2);
        QCOMPARE(s.sampleRate, 44100);
        QCOMPARE(s.bitrateKbps, 224);
        // The volume slider's 3 arrives as 0.3; thePitchAndVolumeGoToTheRecorderAtOnce shows 10
        // arriving as 1.0.
        QCOMPARE(s.volume, 0.3);
        QVERIFY(!s.usePitch);
        QCOMPARE(s.device, 0);
        QCOMPARE(s.input, 0);
        QVERIFY(!s.fromSpeaker);
        QCOMPARE(d.window().outputFileText(), QStringLiteral("/home/me/Takes/test.mp3"));

        // Recording: the panel is armed and the window's controls follow.
        QVERIFY(d.armed());
        QCOMPARE(d.time(), (QStringList{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")}));
        QVERIFY(!d.panelControl("Command47")->isEnabled() && d.panelControl("Command48")->isEnabled());
        QCOMPARE(d.session.state(), RecordingSession::State::Recording);
        QVERIFY(d.enabled("cmdpause") && !d.enabled("cmdresume"));
        QVERIFY(!d.enabled("chkusepitch") && !d.enabled("SliderPitch") && !d.enabled("cmdpitchdefault"));

        // The wave form shows where its settings put it.
        WaveWindow *wave = d.window().waveWindow();
        QVERIFY(!wave->isHidden() && wave->following());
        // The expected rectangle is given in pixels times 15: x is 418 * 15 = 6270, and the size
        // is 400 by 300 pixels.
        QCOMPARE(DesignSurface::designRect(wave), QRect(418 * 15, 0, 400 * 15, 300 * 15));
        QCOMPARE(wave->windowTitle(), QStringLiteral("My Wave Window"));
        QCOMPARE(wave->offset(0), -50);
        QCOMPARE(wave->offset(1), 50);

        // Pause and resume enable each other in turn, and each click reaches the recorder exactly
        // once.
        d.window().findChild<QPushButton *>(QStringLiteral("cmdpause"))->click();
        QCOMPARE(d.recorder.pauses, 1);
        QVERIFY(!d.enabled("cmdpause") && d.enabled("cmdresume"));
        d.window().findChild<QPushButton *>(QStringLiteral("cmdresume"))->click();
        QCOMPARE(d.recorder.resumes, 1);
        QVERIFY(d.enabled("cmdpause") && !d.enabled("cmdresume"));

        d.stop();
        QCOMPARE(d.recorder.stops, 1);
        QVERIFY(!d.armed());
        QVERIFY(d.panelControl("Command47")->isEnabled() && !d.panelControl("Command48")->isEnabled());
        QVERIFY(d.idle() && !d.enabled("cmdpause") && !d.enabled("cmdresume"));
        QVERIFY(d.enabled("chkusepitch") && d.enabled("SliderPitch") && d.enabled("cmdpitchdefault"));
        QVERIFY(wave->isHidden() && !wave->following());
        // The one message is the earlier "You selected" notice; stopping adds none.
        QCOMPARE(d.dialogs.messages.size(), 1); // a finished take says nothing
    }

    // The wave form polls the recorder on the window's own timer: the virtual clock drives it.
    void theWaveFormFollowsTheTake()
    {
        Desk d;
        d.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&d.window()));
        d.record();
        WaveWindow *wave = d.window().waveWindow();
        QVERIFY(wave->trace(0).isEmpty());
        // One poll interval gives one poll, which fills 64 points per channel.
        d.runner.advance(WaveWindow::kPollMs);
        // The fake recorder's left channel stands at +0.5, its right at -0.5.
        QCOMPARE(wave->trace(0).size(), 64);
        QCOMPARE(wave->trace(1).size(), 64);
        // Qt's y grows downward, so the positive left channel plots above the middle and the
        // negative right channel below it.
        QVERIFY(wave->trace(0).first().y() < wave->height() / 2.0);
        QVERIFY(wave->trace(1).first().y() > wave->height() / 2.0);
        d.stop();
        // Ten more intervals after the stop show the polling has ended and left the trace empty.
        d.runner.advance(10 * WaveWindow::kPollMs);
        QVERIFY(wave->trace(0).isEmpty() && !wave->following());
    }

    void mp3RateAndBitrate_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("bitrate");
        QTest::addColumn<QString>("refusal"); // empty: accepted

        // At 22050 Hz the cap is 160, so 192 and 320 are refused while 160 and 8 pass.
        QTest::newRow("22050, 192 refused") << "22050" << "192 bps" << "your bitrate must equal or smaller than 160";
        QTest::newRow("22050, 160 accepted") << "22050" << "160 bps" << "";
        QTest::newRow("22050, 320 refused") << "22050" << "320 bps" << "your bitrate must equal or smaller than 160";
        QTest::newRow("22050, 8 accepted") << "22050" << "8 bps" << "";
        // MPEG-1 holds 32 kb/s and more, but not 144.
        QTest::newRow("44100, 24 refused") << "44100" << "24 bps" << "your bitrate must equal or greater than 32";
        QTest::newRow("44100, 32 accepted") << "44100" << "32 bps" << "";
        QTest::newRow("44100, 144 refused") << "44100" << "144 bps"
                                             << "at 44100 khz your bitrate must be 128 or 160, not 144";
        QTest::newRow("44100, 320 accepted") << "44100" << "320 bps" << "";
    }

    // Tries one rate and bitrate pair and checks whether the take is refused before the recorder
    // starts.
    void mp3RateAndBitrate()
    {
        QFETCH(QString, rate);
        QFETCH(QString, bitrate);
        QFETCH(QString, refusal);
        const bool accepted = refusal.isEmpty();
        Desk d;
        d.choose("cbomp3freq", rate.toLatin1().constData());
        d.choose("cbomp3bitrate", bitrate.toLatin1().constData());
        d.record();
        QCOMPARE(d.recorder.starts.size(), accepted ? 1 : 0);
        // The output file name is filled in even when the take is refused.
        QCOMPARE(d.window().outputFileText(), QStringLiteral("/home/me/Takes/test.mp3"));
        // One message is the "You selected" notice; a refusal adds a second, whose text is checked
        // below.
        QCOMPARE(d.dialogs.messages.size(), accepted ? 1 : 2);
        if (!accepted)
            QCOMPARE(d.dialogs.texts().last(), refusal);
        QCOMPARE(d.armed(), accepted);
        if (accepted) {
            QCOMPARE(d.recorder.starts.first().sampleRate, rate.toInt());
            // "160 bps" is cut at the first space to "160" and compared with 160.
            QCOMPARE(d.recorder.starts.first().bitrateKbps, bitrate.section(QLatin1Char(' '), 0, 0).toInt());
        } else {
            // Nothing records, so nothing counts.
            d.runner.advance(5000);
            QCOMPARE(d.time(), (QStringList{QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00")}));
            QVERIFY(!d.timers.isEnabled(QStringLiteral("Timer24")));
        }
    }

    // The sans family is wider than the design's: no caption may run under the control
    // beside it ("Bit Per Sampl").
    void everyCaptionFitsItsBox()
    {
        // isVisibleTo is used because the window itself is never shown, and empty captions are
        // skipped because they have nothing to measure.
        Desk d;
        int checked = 0;
        for (QLabel *label : d.window().findChildren<QLabel *>()) {
            if (!label->isVisibleTo(&d.window()) || label->text().isEmpty())
                continue;
            ++checked;
            QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= label->width(),
                     qPrintable(QStringLiteral("%1 \"%2\"").arg(label->objectName(), label->text())));
        }
        // Guards against the loop passing by checking almost nothing.
        QVERIFY(checked > 10);
    }

    // A mono wave take at 8000 Hz still records 16 bits per sample and writes test.wav.
    void waveMonoAt8000IsSixteenBit()
    {
        Desk d;
        d.windowControl<QRadioButton>("optwave")->click();
        d.choose("cboChannel", "Mono");
        d.choose("cbofreq", "8000");
        d.record();
        QCOMPARE(d.recorder.starts.size(), 1);
        const RecordSettings s = d.recorder.starts.first();
        QCOMPARE(int(s.format), int(RecordFormat::Wave));
        QCOMPARE(s.channels, 1);
        QCOMPARE(s.sampleRate, 8000);
        QCOMPARE(s.bitsPerSample, 16);
        QCOMPARE(s.outputFile, QStringLiteral("/home/me/Takes/test.wav"));
    }

    // WMA disables the channel and rate lists and enables the profile list; "Profile B" reaches
    // the recorder as profile 1 and writes test.wma.
    void wmaThenMp3LeavesTheWaveListsDisabled()
    {
        Desk d;
        d.windowControl<QRadioButton>("optwma")->click();
        QVERIFY(!d.enabled("cboChannel") && !d.enabled("cbofreq"));
        QVERIFY(d.enabled("cbowma"));
        d.choose("cbowma", "Profile B");
        d.record();
        QCOMPARE(int(d.recorder.starts.first().format), int(RecordFormat::Wma));
        QCOMPARE(d.recorder.starts.first().wmaProfile, 1);
        QCOMPARE(d.recorder.starts.first().outputFile, QStringLiteral("/home/me/Takes/test.wma"));
        d.stop();

        // Switching to MP3 leaves those states as WMA set them; only choosing wave enables the two
        // lists and disables the profile list.
        d.windowControl<QRadioButton>("optMP3")->click();
        QVERIFY(!d.enabled("cboChannel") && !d.enabled("cbofreq"));
        QVERIFY(d.enabled("cbowma"));
        d.windowControl<QRadioButton>("optwave")->click();
        QVERIFY(d.enabled("cboChannel") && !d.enabled("cbowma"));
    }

    // The pitch slider's value minus 20 is what the recorder receives: the centre value 20 sends
    // 0, and Home (value 0) sends -20.
    void thePitchAndVolumeGoToTheRecorderAtOnce()
    {
        Desk d;
        d.windowControl<QCheckBox>("chkusepitch")->click();
        QVERIFY(d.enabled("SliderPitch") && d.enabled("cmdpitchdefault"));
        d.record();
        QVERIFY(d.recorder.starts.first().usePitch);
        QCOMPARE(d.recorder.starts.first().pitch, 0);
        // While recording, the pitch slider and its default button stay usable but the pitch
        // checkbox is locked.
        QVERIFY(d.enabled("SliderPitch") && d.enabled("cmdpitchdefault") && !d.enabled("chkusepitch"));

        QSlider *pitch = d.windowControl<QSlider>("SliderPitch");
        pitch->setFocus();
        QTest::keyClick(pitch, Qt::Key_Home); // fully left
        QCOMPARE(d.recorder.pitches.last(), -20);
        d.windowControl<QPushButton>("cmdpitchdefault")->click();
        QCOMPARE(pitch->value(), 20);
        QCOMPARE(d.recorder.pitches.last(), 0);

        QSlider *volume = d.windowControl<QSlider>("SliderRecordVol");
        volume->setValue(10);
        // Volume changes also reach the recorder mid-take: slider 10 sends 1.0.
        QCOMPARE(d.recorder.volumes.last(), 1.0);
    }

    void cancellingTheFolderRecordsNothing()
    {
        Desk d;
        // An empty folder queues no answer, so no take starts, no message is shown and the buttons
        // stay as they were.
        d.record(QString());
        QVERIFY(d.recorder.starts.isEmpty());
        QVERIFY(d.dialogs.messages.isEmpty());
        QVERIFY(!d.armed());
        QVERIFY(d.panelControl("Command47")->isEnabled());
        QVERIFY(!d.panelControl("Command48")->isEnabled());
    }

    void theElapsedTime_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("7 s") << 7 << QStringList{"00", "00", "7"};
        QTest::newRow("60 s") << 60 << QStringList{"00", "1", "0"};
        QTest::newRow("61 s") << 61 << QStringList{"00", "1", "1"};
        QTest::newRow("1 h") << 3600 << QStringList{"1", "0", "0"};
        QTest::newRow("1 h 1 min 1 s") << 3661 << QStringList{"1", "1", "1"};
    }

    // Takes the first 500 ms for the tick starter to see the take, then counts whole seconds. The
    // cast keeps seconds * 1000 in 64 bits.
    void theElapsedTime()
    {
        QFETCH(int, seconds);
        QFETCH(QStringList, shown);
        Desk d;
        d.record();
        d.runner.advance(500); // the tick starter sees the take
        QVERIFY(d.timers.isEnabled(QStringLiteral("Timer24")));
        d.runner.advance(qint64(seconds) * 1000);
        QCOMPARE(d.time(), shown);
    }

    // Pausing does not stop the count: 330 s paused reads 5 min 30 s. A new take then shows zero
    // at once, without any clock advance.
    void aSecondTakeStartsAtZeroAndPauseKeepsCounting()
    {
        Desk d;
        d.record();
        d.runner.advance(500);
        d.windowControl<QPushButton>("cmdpause")->click();
        d.runner.advance(330 * 1000);
        QCOMPARE(d.time(), (QStringList{"00", "5", "30"}));
        d.stop();
        QVERIFY(!d.timers.isEnabled(QStringLiteral("Timer24")));
        d.runner.advance(3000);
        d.record();
        QCOMPARE(d.time(), (QStringList{"00", "00", "00"}));
        QVERIFY(d.armed());
    }

    void failuresReturnEverythingToIdle_data()
    {
        QTest::addColumn<bool>("atStart");
        QTest::newRow("the take cannot start") << true;
        QTest::newRow("the input breaks off") << false;
    }

    // Both a refused start and a mid-take break-off must show a message carrying the recorder's
    // reason and return panel, timers and window to idle.
    void failuresReturnEverythingToIdle()
    {
        QFETCH(bool, atStart);
        Desk d;
        if (atStart)
            d.recorder.refuseStart = QStringLiteral("/home/me/Takes cannot be written");
        d.record();
        // 2500 ms lets the tick starter see the take first, so the break-off happens with the
        // count already running.
        d.runner.advance(2500);
        if (!atStart)
            d.recorder.breakOff(QStringLiteral("the device is gone"));
        const ScriptedDialogs::Shown shown = d.dialogs.messages.last();
        QCOMPARE(shown.text, atStart ? QStringLiteral("The recording could not start.")
                                     : QStringLiteral("The recording broke off and was not saved."));
        QCOMPARE(shown.informative, atStart ? QStringLiteral("/home/me/Takes cannot be written")
                                            : QStringLiteral("the device is gone"));
        QVERIFY(!d.armed());
        QVERIFY(!d.timers.isEnabled(QStringLiteral("Timer24")));
        QVERIFY(d.panelControl("Command47")->isEnabled() && !d.panelControl("Command48")->isEnabled());
        QVERIFY(d.idle() && !d.enabled("cmdpause"));
        // Three more seconds check that the tick starter does not switch the count back on after
        // the failure.
        d.runner.advance(3000);
        QVERIFY(!d.timers.isEnabled(QStringLiteral("Timer24")));
    }

    // Command51 opens the window non-modal and maximised; Command2 minimises it, and the take
    // carries on.
    void exitMinimisesAndTheTakeGoesOn()
    {
        Desk d;
        d.panelControl<QPushButton>("Command51")->click();
        QVERIFY(d.window().isVisible());
        QVERIFY(!d.window().isModal());
        QVERIFY(d.window().windowState().testFlag(Qt::WindowMaximized));
        QVERIFY(QTest::qWaitForWindowExposed(&d.window()));
        d.record();
        d.windowControl<QPushButton>("Command2")->click();
        QVERIFY(d.window().windowState().testFlag(Qt::WindowMinimized));
        // Minimised, or hidden where no window manager minimises it (as here, offscreen).
        const auto inSight = [&] { return d.window().isVisible() && d.window().windowHandle()->isExposed(); };
        // QTRY_VERIFY retries until the condition holds or a timeout passes, since the window
        // system answers asynchronously.
        QTRY_VERIFY(!inSight());
        QVERIFY(d.recorder.recording);
        d.panelControl<QPushButton>("Command51")->click();
        QTRY_VERIFY(inSight());
        QTest::qWait(400); // the check for a window manager does not undo it
        QVERIFY(inSight());
        d.stop();
        QCOMPARE(d.recorder.stops, 1);
    }

    // Choosing the root folder still starts the take, writing /test.mp3; the warning comes after
    // the start and the recording goes on.
    void theRootFolderIsWarnedAboutAfterTheStart()
    {
        Desk d;
        d.record(QStringLiteral("/"));
        QCOMPARE(d.recorder.starts.size(), 1);
        QCOMPARE(d.recorder.starts.first().outputFile, QStringLiteral("/test.mp3"));
        QCOMPARE(d.dialogs.texts(), (QStringList{QStringLiteral("You selected : /"),
                                                 QStringLiteral("You selected the Root folder which is not allowed")}));
        QVERIFY(d.recorder.recording);
    }

    // Closing the window with a take running stops that take exactly once and hides the window.
    void shutdownStopsARunningTake()
    {
        Desk d;
        d.record();
        d.controls.closeWindow();
        QCOMPARE(d.recorder.stops, 1);
        QVERIFY(!d.window().isVisible());
    }
};

// The moc include is needed because a Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestRecordingWindow)
#include "recordingwindowtest.moc"
