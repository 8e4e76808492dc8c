/*
 * Drives GstCdDevice through open, play, pause, skip, seek, eject, close and shutdown, using
 * cue-sheet disc images written into temporary folders, with the audio going to a synchronised
 * fakesink. Most changes land asynchronously, so each step polls mode and track through reaches()
 * with a timeout. A failed wait prints the device's last mode and track through describe(). The
 * three-track image is built once in initTestCase and shared by the tests, while tests that need
 * another layout write their own image.
 */
#include "platform/gstcddevice.h"
#include "testcdimage.h"
#include "testplatform.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Track = TestCdImage::Track;

// Waits for the device to reach `mode` (and `track`, when given).
bool reaches(const GstCdDevice &cd, int mode, int track = -1, int ms = 5000)
{
    // A negative track accepts any track. The result is whatever waitFor gives for this predicate
    // within ms, so callers wrap it in QVERIFY2.
    return waitFor([&] { return cd.mode() == mode && (track < 0 || cd.track() == track); }, ms);
}

// Serves as the message of every QVERIFY2, so a timed-out wait shows where the device really was.
QString describe(const GstCdDevice &cd) { return QStringLiteral("mode %1 track %2").arg(cd.mode()).arg(cd.track()); }

} // namespace

class GstCdDeviceTest : public QObject
{
    Q_OBJECT
private:
    // Holds the shared three-track image as well as the short and data images that single tests
    // write into it.
    QTemporaryDir dir_;
    QString threeTracks_; // 2 s each: 440, 880 and 1320 Hz; CD-Text on the second

private Q_SLOTS:
    void initTestCase()
    {
        // Set before any device exists, so every pipeline plays into fakesink. sync=true keeps
        // playback at real pace, so each 2 s track takes about 2 s.
        qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");
        // Each entry gives seconds, tone frequency, title and performer, and empty strings leave
        // that field without CD-Text. An empty returned path counts as failure.
        threeTracks_ = TestCdImage::write(dir_.path(), QStringLiteral("three"),
                                          {{2, 440, {}, {}},
                                           {2, 880, QStringLiteral("Second Song"), QStringLiteral("Singer B")},
                                           {2, 1320, QStringLiteral("Third"), {}}});
        QVERIFY(!threeTracks_.isEmpty());
    }

    void openPlayPauseSkipStop()
    {
        GstCdDevice cd;
        // A fresh device is NotOpen. After open it settles on Stopped at track 1 once the image
        // has been read.
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));
        cd.open(threeTracks_);
        QVERIFY2(reaches(cd, CdDevice::Stopped, 1), qPrintable(describe(cd)));
        QCOMPARE(cd.trackCount(), 3);
        QCOMPARE(cd.trackText(1).title, QString());
        QCOMPARE(cd.trackText(2).title, QStringLiteral("Second Song"));
        QCOMPARE(cd.trackText(2).performer, QStringLiteral("Singer B"));
        QCOMPARE(cd.trackText(3).title, QStringLiteral("Third"));

        cd.play();
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        cd.nextTrack();
        QVERIFY2(reaches(cd, CdDevice::Playing, 2), qPrintable(describe(cd)));
        cd.pause();
        // pause takes effect synchronously, unlike play and the skips. The 400 ms wait checks that
        // no late state change undoes it.
        QCOMPARE(cd.mode(), int(CdDevice::Paused)); // at once, and it stays so
        QTest::qWait(400);
        QCOMPARE(cd.mode(), int(CdDevice::Paused));
        QCOMPARE(cd.track(), 2);
        cd.play();
        QVERIFY2(reaches(cd, CdDevice::Playing, 2), qPrintable(describe(cd)));
        cd.previousTrack(); // just into track 2: back to track 1
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        // stop is synchronous and rewinds to track 1.
        cd.stop();
        QCOMPARE(cd.mode(), int(CdDevice::Stopped));
        QTest::qWait(300);
        QCOMPARE(cd.mode(), int(CdDevice::Stopped));
        QCOMPARE(cd.track(), 1);
    }

    // Cue sheets in the wild often name a data file other than the sheet's own name.
    void sheetNamingAnotherDataFilePlays()
    {
        QTemporaryDir folder;
        const QString made = TestCdImage::write(folder.path(), QStringLiteral("disc"), {{2, 440, {}, {}}, {2, 880, {}, {}}});
        QVERIFY(!made.isEmpty());
        QFile sheet(made);
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        // The data file's name is changed both in the sheet text and on disk, and the sheet is
        // saved as cdda.cue. After this, neither file keeps the disc name the sheet was written
        // under.
        const QByteArray text = sheet.readAll().replace("disc.bin", "CDDA.BIN");
        sheet.close();
        QVERIFY(QFile::remove(made));
        QVERIFY(QFile::rename(folder.filePath(QStringLiteral("disc.bin")), folder.filePath(QStringLiteral("CDDA.BIN"))));
        QFile renamed(folder.filePath(QStringLiteral("cdda.cue")));
        QVERIFY(renamed.open(QIODevice::WriteOnly));
        renamed.write(text);
        renamed.close();

        GstCdDevice cd;
        cd.open(renamed.fileName());
        QVERIFY2(reaches(cd, CdDevice::Stopped, 1), qPrintable(describe(cd)));
        QCOMPARE(cd.trackCount(), 2);
        cd.play();
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        // Playing must still hold 300 ms later, not just for a moment.
        QTest::qWait(300);
        QCOMPARE(cd.mode(), int(CdDevice::Playing));
        cd.nextTrack();
        QVERIFY2(reaches(cd, CdDevice::Playing, 2), qPrintable(describe(cd)));
    }

    void skipWhileStoppedPlaysThatTrack()
    {
        GstCdDevice cd;
        cd.open(threeTracks_);
        // Skips while stopped move the track but leave the device Stopped. The third skip, past
        // the last track, leaves it on 3.
        cd.nextTrack();
        cd.nextTrack();
        QVERIFY2(reaches(cd, CdDevice::Stopped, 3), qPrintable(describe(cd)));
        cd.nextTrack(); // no fourth track
        cd.play();
        QVERIFY2(reaches(cd, CdDevice::Playing, 3), qPrintable(describe(cd)));
        QTest::qWait(300);
        QCOMPARE(cd.track(), 3);
    }

    void playsIntoTheNextTrackAndStopsAtTheEnd()
    {
        // With two 0.6 s tracks, both the crossing into track 2 and the end of the disc fit inside
        // the default 5 s waits.
        const QString shortDisc = TestCdImage::write(dir_.path(), QStringLiteral("short"), {{0.6, 440, {}, {}}, {0.6, 880, {}, {}}});
        GstCdDevice cd;
        cd.open(shortDisc);
        cd.play();
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        QVERIFY2(reaches(cd, CdDevice::Playing, 2), qPrintable(describe(cd)));
        // At the end of the last track the device stops and goes back to track 1.
        QVERIFY2(reaches(cd, CdDevice::Stopped, 1), qPrintable(describe(cd)));
    }

    void backAndStepMoveAcrossTracks()
    {
        GstCdDevice cd;
        cd.open(threeTracks_);
        cd.play();
        QVERIFY(reaches(cd, CdDevice::Playing, 1));
        // seekBy moves relative to the current position and crosses track boundaries. Starting
        // near 0 s, +5 s lands between 4 and 6 s, which is the third track.
        cd.seekBy(5); // 5 s in: the third track
        QVERIFY2(reaches(cd, CdDevice::Playing, 3), qPrintable(describe(cd)));
        // From just past 5 s, −4.5 s lands in the first two seconds, which is track 1.
        cd.seekBy(-4.5);
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        cd.seekBy(600); // beyond the end: just before it, still playing
        QVERIFY2(reaches(cd, CdDevice::Playing, 3), qPrintable(describe(cd)));
        // The seek to just before the end plays out, and the device stops on track 1 as at a
        // normal end.
        QVERIFY2(reaches(cd, CdDevice::Stopped, 1), qPrintable(describe(cd)));
        cd.seekBy(5); // stopped: nothing to move
        QTest::qWait(200);
        QCOMPARE(cd.mode(), int(CdDevice::Stopped));
    }

    // Every stop of the jukebox or the search opens the device again.
    void openingAnOpenDeviceLeavesItPlaying()
    {
        GstCdDevice cd;
        cd.open(threeTracks_);
        cd.play();
        cd.nextTrack();
        QVERIFY2(reaches(cd, CdDevice::Playing, 2), qPrintable(describe(cd)));
        // Reopening the same image while playing, or while paused, must not restart or reload it:
        // mode, track and track count stay as they were.
        cd.open(threeTracks_);
        cd.open(threeTracks_);
        QTest::qWait(400);
        QVERIFY2(cd.mode() == CdDevice::Playing && cd.track() == 2, qPrintable(describe(cd)));
        QCOMPARE(cd.trackCount(), 3);
        cd.pause();
        cd.open(threeTracks_);
        QTest::qWait(300);
        QVERIFY2(cd.mode() == CdDevice::Paused && cd.track() == 2, qPrintable(describe(cd)));
    }

    void ejectCloseAndShutdown()
    {
        GstCdDevice cd;
        cd.open(threeTracks_);
        cd.play();
        QVERIFY(reaches(cd, CdDevice::Playing, 1));
        // eject empties the track list and leaves the device Ready rather than NotOpen. A later
        // play loads the image again.
        cd.eject();
        QCOMPARE(cd.mode(), int(CdDevice::Ready));
        QCOMPARE(cd.trackCount(), 0);
        QTest::qWait(300);
        QCOMPARE(cd.mode(), int(CdDevice::Ready));
        cd.play(); // the image "goes in" again
        QVERIFY2(reaches(cd, CdDevice::Playing, 1), qPrintable(describe(cd)));
        // close is synchronous and resets the track to 0.
        cd.close();
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));
        QCOMPARE(cd.track(), 0);
        QTest::qWait(300);
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));

        cd.open(threeTracks_);
        QVERIFY(reaches(cd, CdDevice::Stopped, 1));
        // shutdown reaches NotOpen at once, without a wait.
        cd.shutdown();
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));
        cd.open(threeTracks_); // after "close all" nothing opens again
        cd.play();
        QTest::qWait(200);
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));
    }

    // Each row names a drive that cannot give audio: a missing cue file, a device path that
    // doesn't exist, an empty name, and an image whose only track is marked as data.
    void noDiscFailsSilently_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::newRow("missing image") << dir_.filePath(QStringLiteral("none.cue"));
        QTest::newRow("no such device") << QStringLiteral("/dev/vantrel-no-such-cd");
        QTest::newRow("no drive") << QString();
        // The lambda runs while the table is built. It writes a one-track image, reads the sheet,
        // changes the track type from AUDIO to MODE1/2352, empties the file with resize(0) and
        // writes the edited text back.
        QTest::newRow("data disc") << [this] {
            const QString cue = TestCdImage::write(dir_.path(), QStringLiteral("data"), {{1, 440, {}, {}}});
            QFile file(cue);
            file.open(QIODevice::ReadWrite);
            QByteArray text = file.readAll().replace("AUDIO", "MODE1/2352");
            file.resize(0);
            file.write(text);
            return cue;
        }();
    }

    void noDiscFailsSilently()
    {
        QFETCH(QString, drive);
        GstCdDevice cd;
        // After a failed open, every call must do nothing visible. The device stays NotOpen with
        // track and count at 0, and nothing reaches the caller.
        cd.open(drive);
        cd.play();
        cd.nextTrack();
        cd.eject();
        QTest::qWait(300);
        QCOMPARE(cd.mode(), int(CdDevice::NotOpen));
        QCOMPARE(cd.track(), 0);
        QCOMPARE(cd.trackCount(), 0);
    }
};

QTEST_GUILESS_MAIN(GstCdDeviceTest)
#include "gstcddevicetest.moc"
