/*
 * Drives the whole program end to end with a recorder that really records: each test builds the
 * main form on the test platform, swaps in a GstRecorder when sound must be captured, and presses
 * the DJ panel's buttons as a user would. A folder answer is queued on the scripted dialogs before
 * each record click. The virtual timers are advanced by hand so the panel's clock and labels
 * update. The finished file is then decoded to check its rate, channels, length, tone and level.
 * Every test is skipped when the environment names no null sink to record from.
 */
#include "app/form1.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "nullsinkmonitor.h"
#include "platform/designsurface.h"
#include "platform/gstrecorder.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "recordedtake.h"
#include "recording/form100.h"
#include "recording/recordcontrols.h"
#include "testplatform.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <unistd.h>

class TestDjRecordingEndToEnd : public QObject
{
    Q_OBJECT

private:
    // Monitor of the null sink, captured in init(); when it is empty every test is skipped.
    // SinkTone plays its tone into this sink.
    QByteArray nullSink_;

    // The test platform with a recorder that really records.
    static Platform withRealRecorder(TestPlatform &tp, GstRecorder **recorder)
    {
        // The form gets the whole platform, yet tp.dialogs and tp.timers are still used by the
        // tests below to script answers and move the clock.
        Platform platform = tp.take();
        auto made = std::make_unique<GstRecorder>();
        *recorder = made.get();
        platform.recorder = std::move(made);
        return platform;
    }

private Q_SLOTS:
    void init()
    {
        nullSink_ = captureTheNullSinkMonitor();
        if (nullSink_.isEmpty())
            QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to record from");
    }

    // What a user does: DJ MIX, record, pick a folder, let a tone play, stop; the take
    // plays back as a stereo 224 kb/s MP3 of the tone.
    void aTakeFromTheDjPanelHoldsWhatPlayed()
    {
        TestPlatform tp;
        GstRecorder *gst = nullptr;
        Platform platform = withRealRecorder(tp, &gst);
        Form1 form(std::move(platform));
        form.finishBuilding(); // no start-up: the DJ panel is built here
        // Advancing the virtual clock 500 ms runs the timers that are due before the record
        // controls window is checked.
        tp.timers->advance(500);
        QVERIFY(form.recordControls().window());

        QWidget *panel = form.djDesk().panel();
        const auto control = [&](const char *name) { return NamedWidgets::find<QWidget>(panel, QString::fromLatin1(name)); };
        // The record button and the status label must sit at their designed places on the panel.
        QCOMPARE(DesignSurface::designRect(control("Command47")), QRect(8880, 7800, 585, 495));
        QCOMPARE(DesignSurface::designRect(control("Label43")), QRect(5280, 8760, 3135, 495));
        QCOMPARE(control("Command51")->property("text").toString(), QStringLiteral("Recording Properties"));
        // The form's Command42 is clicked first, before any tone plays, as the scenario's first
        // step.
        NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42"))->click();

        SinkTone tone(nullSink_);
        QVERIFY(tone.playing());
        QTemporaryDir takes;
        // The folder is queued before the record click, because the click asks the dialogs for a
        // folder and takes the one waiting.
        tp.dialogs->folders.enqueue(takes.path());
        qobject_cast<QPushButton *>(control("Command47"))->click();
        // The first text shown must confirm the chosen folder.
        QCOMPARE(tp.dialogs->texts().value(0), QStringLiteral("You selected : ") + takes.path());
        // The take counts from its first buffer; waiting for recordedSeconds() > 0 keeps the two
        // real seconds that follow from starting before sound arrives.
        QVERIFY(waitFor([&] { return gst->recordedSeconds() > 0; }));
        QTest::qWait(2000);
        // Real and virtual time are separate: after two real seconds of sound, 2500 virtual ms are
        // advanced so the elapsed label reads 2 and the status label shows.
        tp.timers->advance(2500);
        QVERIFY(!control("Label43")->isHidden());
        QCOMPARE(qobject_cast<QLabel *>(control("Label39"))->text(), QStringLiteral("2"));

        // Command48 stops the take; the status label hides at once, but the file appears later, so
        // it is polled for.
        qobject_cast<QPushButton *>(control("Command48"))->click();
        QVERIFY(control("Label43")->isHidden());
        const QString file = takes.filePath(QStringLiteral("test.mp3"));
        QVERIFY(waitFor([&] { return QFile::exists(file); }));
        const RecordedTake take = RecordedTake::decode(file);
        QVERIFY(take.decoded);
        QCOMPARE(take.sampleRate, 44100);
        QCOMPARE(take.channels, 2);
        QVERIFY2(qAbs(take.seconds() - 2.0) < 0.5, qPrintable(QString::number(take.seconds())));
        QVERIFY2(qAbs(take.frequency - 440) < 440 * 0.03, qPrintable(QString::number(take.frequency)));
        // The record volume's default is 0.3: the half-scale tone comes in at about 4900.
        QVERIFY2(qAbs(take.level - 4915) < 4915 * 15 / 100, qPrintable(QString::number(take.level)));
        // Only the folder confirmation was shown: no failure or save message came during the take.
        QVERIFY(tp.dialogs->messages.size() == 1);
    }

    void aFolderThatCannotBeWrittenGivesTheMessageAndNoFile()
    {
        TestPlatform tp;
        // No real recorder is swapped in, because the unwritable folder refuses the take before
        // anything is recorded.
        Form1 form(tp.take());
        form.finishBuilding(); // no start-up: the DJ panel is built here
        tp.timers->advance(500);
        // Root writes into any folder of a disk; nobody creates files in /proc.
        const QString folder = geteuid() == 0 ? QStringLiteral("/proc") : QStringLiteral("/");
        tp.dialogs->folders.enqueue(folder);
        auto *record = NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command47"));
        record->click();
        // The refusal comes later, so QTRY_VERIFY polls until its text has been shown.
        QTRY_VERIFY(tp.dialogs->texts().contains(QStringLiteral("The recording could not start.")));
        QCOMPARE(tp.dialogs->messages.last().informative, folder + QStringLiteral(" cannot be written"));
        // After the refusal the record button stays usable, the status label stays hidden, and
        // three virtual seconds on Timer24 is still off.
        QVERIFY(record->isEnabled());
        QVERIFY(NamedWidgets::find<QWidget>(&form, QStringLiteral("Label43"))->isHidden());
        tp.timers->advance(3000);
        QVERIFY(!form.timers().isEnabled(QStringLiteral("Timer24")));
        QVERIFY(!QFile::exists(folder + QStringLiteral("/test.mp3")));
    }

    // Closing the program in the middle of a take still leaves a whole file.
    void aTakeRunningAtShutdownIsFinished()
    {
        TestPlatform tp;
        GstRecorder *gst = nullptr;
        Platform platform = withRealRecorder(tp, &gst);
        QTemporaryDir takes;
        {
            // The form lives only in this block, so shutDown() and then its destructor both run
            // before the file is decoded.
            Form1 form(std::move(platform));
            form.finishBuilding(); // no start-up: the DJ panel is built here
            tp.timers->advance(500);
            SinkTone tone(nullSink_);
            tp.dialogs->folders.enqueue(takes.path());
            NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command47"))->click();
            // More than one second is recorded before shutDown(), so the decoded file must hold
            // over 0.8 s.
            QVERIFY(waitFor([&] { return gst->recordedSeconds() > 1; }));
            form.shutDown();
        }
        const RecordedTake take = RecordedTake::decode(takes.filePath(QStringLiteral("test.mp3")));
        QVERIFY(take.decoded);
        QVERIFY(take.seconds() > 0.8);
    }
};

QTEST_MAIN(TestDjRecordingEndToEnd)
#include "djrecordinge2etest.moc"
