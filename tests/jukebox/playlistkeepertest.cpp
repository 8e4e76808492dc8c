/*
 * Tests a keeper that loads the jukebox playlist from Registry.dat and writes it back with save().
 * Each test builds a KeeperRig, so the keeper reaches a real PlaylistBox, model and scripted
 * dialogs through one Jukebox, then drives load() and save() and checks the bytes left on disk and
 * the messages shown. The first test covers when a save may overwrite the file. The data expects a
 * file the keeper did not read whole to be moved aside to Registry.dat.unread, with one warning,
 * once the list is edited. The other two tests cover falling back to an installed copy in the
 * program folder, and a large file read while the window already runs.
 */
#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistkeeper.h"
#include "support/scripteddialogs.h"
#include "support/uiwatchdog.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

// A file that cannot be opened reads as an empty array, so the checks tell a missing file from a
// present one with QFileInfo::exists, not with this.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and every byte went out, so a short write fails the caller's
// QVERIFY.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The jukebox parts a keeper reads from and writes to.
struct KeeperRig
{
    PlaylistBox playlist;
    Form1Model model;
    ScriptedDialogs dialogs;
    Jukebox jukebox;
    // The jukebox's pointers refer into this same object, so a copied rig would still point at the
    // original's members.
    KeeperRig()
    {
        jukebox.playlist = &playlist;
        jukebox.model = &model;
        jukebox.dialogs = &dialogs;
    }
};

// lstat does not follow a symlink, so this is true only while the FIFO node itself still sits at
// the path, not a regular file written in its place.
bool isFifo(const QString &path)
{
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}

const QByteArray kFifo("<FIFO>"); // stands for a FIFO named Registry.dat
const QByteArray kOne("\"/m/a.mp3\"\r\n");
// A first entry, a 40 KiB line of filler, then a second entry; the edited row expects only kOne to
// survive, so the read stops before the second entry.
const QByteArray kPartly = kOne + QByteArray(40 * 1024, 'x') + "\r\n\"/m/b.mp3\"\r\n";

} // namespace

class PlaylistKeeperTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void shutdownWritesOnlyOverWhatWasRead_data();
    void shutdownWritesOnlyOverWhatWasRead();
    void installedCopyReadsTheProgramFoldersFile();
    void aLargeFileIsReadWhileTheWindowRuns_data();
    void aLargeFileIsReadWhileTheWindowRuns();
};

void PlaylistKeeperTest::shutdownWritesOnlyOverWhatWasRead_data()
{
    QTest::addColumn<QByteArray>("registry"); // null: no file
    QTest::addColumn<bool>("startUpReads");   // false: the start-up ended before reading
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QByteArray>("after");    // Registry.dat at the end; kFifo: still the FIFO
    QTest::addColumn<QByteArray>("unread");   // Registry.dat.unread; null: none
    QTest::addColumn<bool>("told");

    const QByteArray added("\"/m/new.mp3\"\r\n");
    QTest::newRow("no file") << QByteArray() << true << true << added << QByteArray() << false;
    QTest::newRow("read whole") << kOne << true << true << kOne + added << QByteArray() << false;
    QTest::newRow("read whole, unchanged") << kOne << true << false << kOne << QByteArray() << false;
    QTest::newRow("not read (no mixer)") << kOne << false << false << kOne << QByteArray() << false;
    // Nothing was read, so nothing may be overwritten unseen: the edit is still written, but the
    // old bytes move to Registry.dat.unread and the user is warned once.
    QTest::newRow("not read, then edited") << kOne << false << true << added << kOne << true;
    QTest::newRow("read partly") << kPartly << true << false << kPartly << QByteArray() << false;
    QTest::newRow("read partly, then edited") << kPartly << true << true << kOne + added << kPartly << true;
    QTest::newRow("refused (FIFO)") << kFifo << true << false << kFifo << QByteArray() << false;
    QTest::newRow("refused (FIFO), then edited") << kFifo << true << true << added << kFifo << true;
    QTest::newRow("empty file, read whole") << QByteArray("") << true << true << added << QByteArray() << false;
}

void PlaylistKeeperTest::shutdownWritesOnlyOverWhatWasRead()
{
    QFETCH(QByteArray, registry);
    QFETCH(bool, startUpReads);
    QFETCH(bool, edit);
    QFETCH(QByteArray, after);
    QFETCH(QByteArray, unread);
    QFETCH(bool, told);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Registry.dat"));
    if (registry == kFifo) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (!registry.isNull()) {
        QVERIFY(writeFile(path, registry));
    }

    // Opening a FIFO in blocking mode waits for the other end, so a keeper that opened the FIFO
    // rows' Registry.dat as an ordinary file would stall inside load() or save().
    UiWatchdog watchdog(20, "the playlist file's start-up read or shutdown write");
    KeeperRig rig;
    auto &[playlist, model, dialogs, jukebox] = rig;
    PlaylistKeeper keeper(jukebox, path);
    if (startUpReads)
        keeper.load();
    if (edit) {
        // Two appends and one removal leave exactly one new entry, which is what `after` expects
        // on top of what was read.
        playlist.appendEntries({QStringLiteral("/m/new.mp3")});
        playlist.appendEntries({QStringLiteral("/m/new.mp3")});
        playlist.removeEntry(playlist.count() - 1);
    }
    QTest::qWait(1);
    keeper.save();
    keeper.save(); // a logout's save, then the shutdown's: the second changes nothing

    if (after == kFifo)
        QVERIFY(isFifo(path));
    else
        QCOMPARE(readFile(path), after);
    const QString unreadPath = path + QStringLiteral(".unread");
    if (unread == kFifo)
        QVERIFY(isFifo(unreadPath));
    else if (unread.isNull())
        QVERIFY(!QFileInfo::exists(unreadPath));
    else
        QCOMPARE(readFile(unreadPath), unread);
    // The second save must not set aside the first save's own output again; a .unread.2 would mean
    // it did.
    QVERIFY(!QFileInfo::exists(unreadPath + QStringLiteral(".2")));
    QCOMPARE(dialogs.messages.size(), told ? 1 : 0);
    if (told) {
        QVERIFY(dialogs.texts().first().contains(QLatin1String("Registry.dat.unread")));
        QCOMPARE(dialogs.messages.first().icon, Dialogs::Icon::Warning);
    }
}

void PlaylistKeeperTest::installedCopyReadsTheProgramFoldersFile()
{
    QTemporaryDir program, state;
    const QString installed = program.filePath(QStringLiteral("Registry.dat"));
    const QString own = state.filePath(QStringLiteral("Registry.dat"));
    QVERIFY(writeFile(installed, kOne));

    KeeperRig rig;
    auto &[playlist, model, dialogs, jukebox] = rig;
    {
        // The keeper gets its own path and the installed one; the checks below show that it reads
        // the installed file while its own is missing and writes only to its own.
        PlaylistKeeper keeper(jukebox, own, installed);
        keeper.load();
        QCOMPARE(keeper.outcome(), PlaylistKeeper::Outcome::Whole);
        QCOMPARE(playlist.entries(), QStringList{"/m/a.mp3"});
        playlist.appendEntries({QStringLiteral("/m/b.mp3")});
        keeper.save();
    }
    QCOMPARE(readFile(own), kOne + "\"/m/b.mp3\"\r\n");
    QCOMPARE(readFile(installed), kOne);

    // Once the state folder has its own, that one is read.
    playlist.clear();
    // The scope above ended the first keeper, so this one starts on the same rig with an emptied
    // playlist and a Registry.dat of its own to read.
    PlaylistKeeper keeper(jukebox, own, installed);
    keeper.load();
    QCOMPARE(keeper.outcome(), PlaylistKeeper::Outcome::Whole);
    QCOMPARE(playlist.entries(), (QStringList{"/m/a.mp3", "/m/b.mp3"}));
}

void PlaylistKeeperTest::aLargeFileIsReadWhileTheWindowRuns_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("saveAtOnce"); // a shutdown before the read is done
    QTest::newRow("left alone") << false << false;
    QTest::newRow("added to meanwhile") << true << false;
    QTest::newRow("shut down meanwhile") << false << true;
}

// A list too large to read before the window shows comes in later: whole, in front of what
// the user added meanwhile, and never lost to a shutdown that comes first.
void PlaylistKeeperTest::aLargeFileIsReadWhileTheWindowRuns()
{
    QFETCH(bool, edit);
    QFETCH(bool, saveAtOnce);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Registry.dat"));
    QByteArray registry;
    int entries = 0;
    // Grows the file line by line until it just passes kReadAtOnceBytes, so load() cannot finish
    // at once; `entries` counts the lines for the checks below.
    while (registry.size() <= PlaylistKeeper::kReadAtOnceBytes)
        registry += "\"/music/a long folder name/" + QByteArray::number(entries++) + " - track.mp3\"\r\n";
    QVERIFY(writeFile(path, registry));

    KeeperRig rig;
    auto &[playlist, model, dialogs, jukebox] = rig;
    PlaylistKeeper keeper(jukebox, path);
    int started = 0;
    // The callback counts how often the keeper starts playback of the first entry after the read.
    keeper.load([&] { ++started; });
    QCOMPARE(keeper.outcome(), PlaylistKeeper::Outcome::Reading);
    QCOMPARE(playlist.count(), 0);
    const QString added = QStringLiteral("/m/added.mp3");
    if (edit)
        playlist.appendEntries({added});

    // The checks below run without waiting, so a save() during Reading must leave the whole read
    // list in place before it writes.
    if (saveAtOnce)
        keeper.save();
    else
        QTRY_COMPARE_WITH_TIMEOUT(keeper.outcome(), PlaylistKeeper::Outcome::Whole, 60000);
    // The read entries go in front: entry 0 is the file's first line and the added path comes
    // after the last read one.
    QCOMPARE(playlist.count(), entries + (edit ? 1 : 0));
    QCOMPARE(playlist.entry(0), QStringLiteral("/music/a long folder name/0 - track.mp3"));
    QCOMPARE(playlist.entry(entries - 1),
             QStringLiteral("/music/a long folder name/%1 - track.mp3").arg(entries - 1));
    if (edit)
        QCOMPARE(playlist.entry(entries), added);
    // The first entry starts only when nothing came between.
    QTest::qWait(1);
    QCOMPARE(started, edit || saveAtOnce ? 0 : 1);
    QVERIFY(dialogs.messages.isEmpty());
    keeper.save();
    // Saved in the file's own form, each path in quotes and ended by CRLF, so the unedited list
    // writes back byte for byte.
    QCOMPARE(readFile(path), edit ? registry + "\"" + added.toUtf8() + "\"\r\n" : registry);
}

QTEST_MAIN(PlaylistKeeperTest)
#include "playlistkeepertest.moc"
