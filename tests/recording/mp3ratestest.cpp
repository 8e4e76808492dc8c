#include "platform/gstrecorder.h"
#include "support/namedwidgets.h"
#include "recordedtake.h"
#include "platform/virtualtimerrunner.h"
#include "recording/form100.h"
#include "recording/recordingsession.h"
#include "scripteddialogs.h"
#include "testplatform.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// MP3 takes of the recording window on the real recorder: every pair of sample rate and
// bitrate either makes a file at the rate chosen, or is refused with a message before
// anything is recorded. The encoder, left to itself, lowers the rate of a low bitrate.
class TestMp3Rates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Where no sound server gives an input, a generated tone stands in for one.
        if (qEnvironmentVariableIsEmpty("VANTREL_NULL_SINK"))
            qputenv("VANTREL_CAPTURE_DEVICE", "audiotestsrc is-live=true wave=sine");
    }

    void aTakeHasTheRateChosenOrIsRefused_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("bitrate");
        QTest::addColumn<QString>("refusal"); // empty: recorded

        QTest::newRow("44100 at 8") << "44100" << "8 bps" << "your bitrate must equal or greater than 32";
        QTest::newRow("44100 at 32") << "44100" << "32 bps" << "";
        QTest::newRow("44100 at 64") << "44100" << "64 bps" << "";
        QTest::newRow("44100 at 144") << "44100" << "144 bps" << "at 44100 khz your bitrate must be 128 or 160, not 144";
        QTest::newRow("44100 at 320") << "44100" << "320 bps" << "";
        QTest::newRow("22050 at 8") << "22050" << "8 bps" << "";
        QTest::newRow("22050 at 144") << "22050" << "144 bps" << "";
        QTest::newRow("22050 at 192") << "22050" << "192 bps" << "your bitrate must equal or smaller than 160";
    }

    void aTakeHasTheRateChosenOrIsRefused()
    {
        QFETCH(QString, rate);
        QFETCH(QString, bitrate);
        QFETCH(QString, refusal);
        QTemporaryDir takes;
        GstRecorder recorder;
        ScriptedDialogs dialogs;
        RecordingSession session(recorder, dialogs);
        VirtualTimerRunner runner;
        Form100 window(session, recorder, runner);
        const auto choose = [&](const char *list, const QString &entry) {
            auto *box = NamedWidgets::find<QComboBox>(&window, QString::fromLatin1(list));
            box->setCurrentIndex(box->findText(entry));
            return box->currentIndex() >= 0;
        };
        QVERIFY(choose("cbomp3freq", rate));
        QVERIFY(choose("cbomp3bitrate", bitrate));
        dialogs.folders.enqueue(takes.path());
        session.start();
        const QString file = takes.filePath(QStringLiteral("test.mp3"));
        if (!refusal.isEmpty()) {
            QCOMPARE(dialogs.texts().last(), refusal);
            QVERIFY(!session.takeRuns());
            QTest::qWait(300);
            QVERIFY(!QFile::exists(file));
            return;
        }
        QVERIFY2(session.takeRuns(), qPrintable(dialogs.texts().join(u'|')));
        QVERIFY(waitFor([&] { return recorder.recordedSeconds() > 0.6; }));
        session.stop();
        QVERIFY(waitFor([&] { return QFile::exists(file); }));
        const RecordedTake take = RecordedTake::decode(file);
        QVERIFY(take.decoded);
        QCOMPARE(take.container, QStringLiteral("audio/mpeg"));
        QCOMPARE(take.sampleRate, rate.toInt());
        QVERIFY2(take.seconds() > 0.3, qPrintable(QString::number(take.seconds())));
        QCOMPARE(dialogs.messages.size(), 1); // "You selected : " only
    }
};

QTEST_MAIN(TestMp3Rates)
#include "mp3ratestest.moc"
