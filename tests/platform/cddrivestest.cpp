/*
 * Tests the libcdio-backed drive prober and detectAudioCd. Cue and bin disc images are written
 * into a temporary directory and probed for whether their first track is audio, and every probe
 * must write nothing to stderr. VANTREL_CD_DEVICE must replace the system's drive list. A
 * table-driven fake shows which drive detectAudioCd picks and in what order it asks. initTestCase
 * must run first because the data rows and chosenDeviceReplacesTheSystemDrives reuse the audio
 * image path kept in audioCue_. stderrOf swaps the process's error descriptor for a file around
 * one call, so the tests can require silence.
 */
#include "platform/cddrives.h"
#include "platform/libcdiocddrives.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <unistd.h>

namespace {

// Each image's data file is 2352 × 300 = 705600 zero bytes. At 75 sectors a second, a second track
// at INDEX 01 00:02:00 starts at sector 150, inside the data.
constexpr int kSectorBytes = 2352; // raw CD sector
constexpr int kSectors = 300;      // four seconds of disc

// Writes NAME.bin (silent sectors) and NAME.cue with the given track lines; returns the
// path of the .cue.
QString writeImage(const QTemporaryDir &dir, const QString &name, const QByteArray &tracks)
{
    // Both files sit side by side, and the FILE line names the bin by its bare file name, so the
    // sheet finds its data relative to its own folder. Either open failing gives an empty path
    // instead.
    QFile bin(dir.filePath(name + QStringLiteral(".bin")));
    if (!bin.open(QIODevice::WriteOnly))
        return {};
    bin.write(QByteArray(kSectorBytes * kSectors, '\0'));
    bin.close();

    QFile cue(dir.filePath(name + QStringLiteral(".cue")));
    if (!cue.open(QIODevice::WriteOnly))
        return {};
    // The sheet is not closed explicitly; QFile's destructor flushes and closes it on return,
    // after fileName has been taken, so it is complete before anyone probes it.
    cue.write("FILE \"" + name.toUtf8() + ".bin\" BINARY\n" + tracks);
    return cue.fileName();
}

// A sheet `sheetName` whose FILE line reads `fileLine`, beside a data file `dataName` of
// two audio tracks; returns the sheet's path.
QString writeRenamedImage(const QTemporaryDir &dir, const QString &sheetName, const QByteArray &fileLine,
                          const QString &dataName)
{
    // Both parents are created because sheetName and dataName may carry subfolders such as "case/"
    // or "win/data/". For a bare name the parent is the temporary directory itself, which already
    // exists.
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(sheetName)).path());
    QDir(dir.path()).mkpath(QFileInfo(dir.filePath(dataName)).path());
    QFile bin(dir.filePath(dataName));
    QFile cue(dir.filePath(sheetName));
    if (!bin.open(QIODevice::WriteOnly) || !cue.open(QIODevice::WriteOnly))
        return {};
    bin.write(QByteArray(kSectorBytes * kSectors, '\0'));
    // fileLine is written verbatim, so each row decides quoting, letter case and separators. The
    // sheet uses CRLF line ends and has two audio tracks, the second 150 sectors into the
    // 300-sector data file.
    cue.write(fileLine + "\r\n  TRACK 01 AUDIO\r\n    INDEX 01 00:00:00\r\n"
              "  TRACK 02 AUDIO\r\n    INDEX 01 00:02:00\r\n");
    return cue.fileName();
}

// Drives whose answers come from a table; remembers what was asked.
class FakeCdDrives : public CdDrives
{
public:
    // drives is what drives() reports, and audio lists the drives for which firstTrackIsAudio
    // answers true. Any other drive is answered false.
    FakeCdDrives(QStringList drives, QStringList audio)
        : drives_(std::move(drives)), audio_(std::move(audio))
    {
    }
    QStringList drives() const override { return drives_; }
    // Every question is appended in order, repeats included, so a test can compare asked with the
    // drive list and see that each drive was probed once and in order.
    bool firstTrackIsAudio(const QString &drive) const override
    {
        asked.append(drive);
        return audio_.contains(drive);
    }
    // This is mutable because the interface's firstTrackIsAudio is const, yet the fake must record
    // each call.
    mutable QStringList asked;

private:
    QStringList drives_;
    QStringList audio_;
};

// Everything written to stderr while `run` runs.
template <typename Run>
QByteArray stderrOf(Run run)
{
    // Stdio is flushed before the swap so output buffered earlier is not blamed on run. dup keeps
    // the real descriptor, and dup2 points descriptor 2 at the file, so direct writes to the
    // descriptor by any library are caught as well as stdio output. Flushing again after run moves
    // buffered text into the file before the descriptor is restored.
    QTemporaryDir dir;
    const QByteArray path = dir.filePath(QStringLiteral("stderr")).toLocal8Bit();
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    FILE *capture = std::fopen(path.constData(), "w");
    dup2(fileno(capture), STDERR_FILENO);
    run();
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(capture);
    QFile file(QString::fromLocal8Bit(path));
    // The file is read only after fclose so that all of it is there. The temporary directory
    // removes it when the function returns.
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

} // namespace

// dir_ lives as long as the test object, so images written in initTestCase and in the data
// functions stay on disk until the last row has run.
class CdDrivesTest : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir_;
    QString audioCue_;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(dir_.isValid());
        audioCue_ = writeImage(dir_, QStringLiteral("audio"),
                               "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                               "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n");
        QVERIFY(!audioCue_.isEmpty());
    }

    // Each row pairs a path handed to firstTrackIsAudio with the expected answer. Images are
    // written while the rows are built, and they cover audio versus data first tracks, a pregap,
    // broken sheets, FILE-line lookup and paths that are not discs at all.
    void firstTrackIsAudio_data()
    {
        QTest::addColumn<QString>("drive");
        QTest::addColumn<bool>("audio");

        QTest::newRow("audio disc") << audioCue_ << true;
        QTest::newRow("data disc")
            << writeImage(dir_, QStringLiteral("data"),
                          "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n")
            << false;
        // Only the first track counts: the audio second track does not make this disc true.
        QTest::newRow("enhanced disc, data first")
            << writeImage(dir_, QStringLiteral("mixed"),
                          "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 AUDIO\n    INDEX 01 00:02:00\n")
            << false;
        // A PREGAP before INDEX 01 does not change the answer; the first track is still audio.
        QTest::newRow("audio disc with a pregap")
            << writeImage(dir_, QStringLiteral("pregap"),
                          "  TRACK 01 AUDIO\n    PREGAP 00:02:00\n    INDEX 01 00:00:00\n")
            << true;
        QTest::newRow("image missing") << dir_.filePath(QStringLiteral("none.cue")) << false;

        // The trailing control bytes make the parser meet input that is not text at all, not just
        // a sheet with no tracks.
        QFile garbage(dir_.filePath(QStringLiteral("garbage.cue")));
        garbage.open(QIODevice::WriteOnly);
        garbage.write("this is not a cue sheet\n\x01\x02\x03");
        garbage.close();
        QTest::newRow("not a cue sheet") << garbage.fileName() << false;

        // The sheet itself is well formed, but gone.bin is never written, so its data file is
        // missing.
        QFile orphan(dir_.filePath(QStringLiteral("orphan.cue")));
        orphan.open(QIODevice::WriteOnly);
        orphan.write("FILE \"gone.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n");
        orphan.close();
        QTest::newRow("cue without its bin") << orphan.fileName() << false;

        // The data file is the one the sheet's FILE line names, whatever the sheet is called.
        QTest::newRow("sheet naming another file")
            << writeRenamedImage(dir_, QStringLiteral("cdda.cue"), "FILE \"CDDA.BIN\" BINARY",
                                 QStringLiteral("CDDA.BIN"))
            << true;
        // The sheet names a lower-case file while the file on disk is upper case. The expected
        // true means the lookup ignores letter case, with spaces and parentheses in the name as
        // well.
        QTest::newRow("FILE line in another letter case")
            << writeRenamedImage(dir_, QStringLiteral("case/Album.cue"), "FILE \"album (disc 1).bin\" BINARY",
                                 QStringLiteral("case/ALBUM (DISC 1).BIN"))
            << true;
        // In C++ source "\\" is one backslash. The expected true means an unquoted data\track.bin
        // resolves to win/data/track.bin beside the sheet.
        QTest::newRow("FILE line unquoted, with a Windows folder")
            << writeRenamedImage(dir_, QStringLiteral("win/rip.CUE"), "FILE data\\track.bin BINARY",
                                 QStringLiteral("win/data/track.bin"))
            << true;
        QTest::newRow("no such device") << QStringLiteral("/dev/vantrel-no-such-cd") << false;
        // audio.bin is the raw data written by initTestCase. It exists but is neither a cue sheet
        // nor a device.
        QTest::newRow("plain file as device") << dir_.filePath(QStringLiteral("audio.bin"))
                                              << false;
        QTest::newRow("empty name") << QString() << false;
    }

    void firstTrackIsAudio()
    {
        QFETCH(QString, drive);
        QFETCH(bool, audio);
        const LibcdioCdDrives drives;
        // answer starts as the opposite of the expected value, so the comparison would fail if the
        // call never stored its result.
        bool answer = !audio;
        const QByteArray noise = stderrOf([&] { answer = drives.firstTrackIsAudio(drive); });
        QCOMPARE(answer, audio);
        // An empty drive or a bad image is an ordinary answer, not something to report.
        QCOMPARE(noise, QByteArray());
    }

    // With the variable set, drives() lists only the chosen image. detectAudioCd, running on the
    // real prober, then finds that image's audio first track and returns its path.
    void chosenDeviceReplacesTheSystemDrives()
    {
        qputenv("VANTREL_CD_DEVICE", audioCue_.toLocal8Bit());
        const LibcdioCdDrives drives;
        QCOMPARE(drives.drives(), QStringList{audioCue_});
        QCOMPARE(::detectAudioCd(drives).value_or(QString()), audioCue_);
        qunsetenv("VANTREL_CD_DEVICE");
    }

    // The machine's real drives are unknown, so only silence and non-empty names are checked. A
    // machine with no drives passes.
    void systemDrivesAreListedQuietly()
    {
        qunsetenv("VANTREL_CD_DEVICE");
        const LibcdioCdDrives drives;
        QStringList found;
        const QByteArray noise = stderrOf([&] { found = drives.drives(); });
        QCOMPARE(noise, QByteArray());
        for (const QString &drive : std::as_const(found))
            QVERIFY2(!drive.isEmpty(), "a listed drive has no name");
    }

    void detectAudioCd_data()
    {
        QTest::addColumn<QStringList>("drives");
        QTest::addColumn<QStringList>("audio");
        QTest::addColumn<QString>("expected"); // empty: nothing found

        QTest::newRow("no drives") << QStringList{} << QStringList{} << QString();
        QTest::newRow("no audio disc")
            << QStringList{"/dev/sr0", "/dev/sr1"} << QStringList{} << QString();
        QTest::newRow("one audio disc")
            << QStringList{"/dev/sr0", "/dev/sr1", "/dev/sr2"} << QStringList{"/dev/sr1"}
            << QStringLiteral("/dev/sr1");
        QTest::newRow("first of one")
            << QStringList{"/dev/sr0"} << QStringList{"/dev/sr0"} << QStringLiteral("/dev/sr0");
        // sr0 and sr2 are both audio, and sr2 is expected, so detectAudioCd keeps the last match
        // instead of stopping at the first.
        QTest::newRow("last audio disc wins")
            << QStringList{"/dev/sr0", "/dev/sr1", "/dev/sr2", "/dev/sr3"}
            << QStringList{"/dev/sr0", "/dev/sr2"} << QStringLiteral("/dev/sr2");
    }

    void detectAudioCd()
    {
        QFETCH(QStringList, drives);
        QFETCH(QStringList, audio);
        QFETCH(QString, expected);
        const FakeCdDrives fake(drives, audio);
        const std::optional<QString> found = ::detectAudioCd(fake);
        QCOMPARE(found.has_value(), !expected.isEmpty());
        QCOMPARE(found.value_or(QString()), expected);
        // This holds for every row: in "one audio disc", sr2 is still asked after sr1 matched, so
        // the search never stops early.
        QCOMPARE(fake.asked, drives); // every drive, in order
    }
};

// No widgets are built, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(CdDrivesTest)
#include "cddrivestest.moc"
