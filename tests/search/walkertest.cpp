/*
 * Tests the drive walker, the found-list line and the search field formatters without a GUI.
 * Helpers write files on disk, including a 128-byte ID3v1 block at the end of mp3 files, and read
 * walk results back by name. The slots cover tag text decoding, size text, walk order, type
 * matching, tag fallback, links, unreadable folders, files over 4 GiB, roots that cannot be
 * opened, and names kept byte for byte. Several tests create files with POSIX calls on raw bytes,
 * so names outside UTF-8 reach the walker unchanged.
 */
#include "platform/filenames.h"
#include "search/drivewalker.h"
#include "search/foundlistfile.h"
#include "search/searchfields.h"
#include "taggedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <algorithm>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An ID3v1 block with the given title and artist fields (30 bytes each, as stored).
QByteArray tagBlock(const QByteArray &title, const QByteArray &artist)
{
    // The block is 3 + 30 + 30 + 30 + 4 + 30 + 1 = 128 bytes. The title and artist are
    // blank-padded or cut to 30 by leftJustified with truncate set; the other fields hold blanks,
    // a fixed year and a final byte.
    QByteArray block("TAG");
    block += title.leftJustified(30, ' ', true);
    block += artist.leftJustified(30, ' ', true);
    block += QByteArray(30, ' ') + QByteArray("1985") + QByteArray(30, ' ') + char(12);
    return block;
}

void write(const QString &path, const QByteArray &bytes = {})
{
    // Parent folders are created first; with the default argument the file is zero bytes long.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// Names in walk order, so tests can check order as well as content.
QStringList names(const DriveWalker::Result &r)
{
    QStringList out;
    for (const FoundFile &f : r.files)
        out << f.name;
    return out;
}

// Points into r.files, so it is valid only while r lives; nullptr when no file has that name.
const FoundFile *byName(const DriveWalker::Result &r, const QString &name)
{
    for (const FoundFile &f : r.files)
        if (f.name == name)
            return &f;
    return nullptr;
}

} // namespace

class WalkerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void tagText_data();
    void tagText();
    void sizeText_data();
    void sizeText();
    void subFoldersBeforeFiles();
    void typeIsTheNameEndingWithCase_data();
    void typeIsTheNameEndingWithCase();
    void tagsAndSizes();
    void otherTagsWhenNoId3v1();
    void followsNoLinks();
    void skipsUnreadableFolders();
    void sparseFileOverFourGiB();
    void rootThatCannotBeOpened();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
};

void WalkerTest::tagText_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("text");
    // Leading blanks are kept and trailing padding is dropped. A field of only blanks reads as
    // Unknown, while all NULs or blanks followed by NULs read as empty. High bytes decode as
    // Windows-1252.
    QTest::newRow("blank padded") << QByteArray(" Abba").leftJustified(30, ' ') << QStringLiteral(" Abba");
    QTest::newRow("30 blanks") << QByteArray(30, ' ') << QStringLiteral("Unknown");
    QTest::newRow("30 NULs") << QByteArray(30, '\0') << QString();
    QTest::newRow("NUL padded") << QByteArray("Abba").leftJustified(30, '\0') << QStringLiteral("Abba");
    QTest::newRow("blanks then NULs") << QByteArray("   ").leftJustified(30, '\0') << QString();
    QTest::newRow("Windows-1252") << QByteArray("Caf\xe9 \x80").leftJustified(30, '\0') << QStringLiteral("Café €");
}

void WalkerTest::tagText()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, text);
    QCOMPARE(SearchFields::tagText(field), text);
}

void WalkerTest::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    // Bytes are divided by 1024 * 1024 and shown with two decimals: 3637248 / 1048576 = 3.46875,
    // shown as 3.47 MB. The locale sets the decimal mark, and thousands are never grouped.
    QTest::newRow("3,637,248 bytes") << qint64(3637248) << "C" << "3.47 MB";
    QTest::newRow("empty") << qint64(0) << "C" << "0.00 MB";
    QTest::newRow("no grouping") << qint64(1100) * 1024 * 1024 << "en_US" << "1100.00 MB";
    // 5 GiB is 5120 MB and needs the 64-bit count.
    QTest::newRow("over 4 GiB") << qint64(5) * 1024 * 1024 * 1024 << "C" << "5120.00 MB";
    QTest::newRow("decimal comma") << qint64(3637248) << "de_DE" << "3,47 MB";
}

void WalkerTest::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QCOMPARE(SearchFields::sizeText(bytes, QLocale(locale)), text);
}

void WalkerTest::subFoldersBeforeFiles()
{
    QTemporaryDir root;
    write(root.filePath("A/x.mp3"));
    write(root.filePath("A/B/y.mp3"));
    write(root.filePath("z.mp3"));
    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    QCOMPARE(r.root, DriveWalker::Root::Opened);
    // The deepest sub-folder comes first: A/B, then A, then the root. Folder paths end in a slash.
    QCOMPARE(names(r), (QStringList{"y.mp3", "x.mp3", "z.mp3"}));
    QCOMPARE(r.files[0].folder, root.path() + "/A/B/");
    QCOMPARE(r.files[1].folder, root.path() + "/A/");
    QCOMPARE(r.files[2].fullPath(), root.filePath("z.mp3"));
}

void WalkerTest::typeIsTheNameEndingWithCase_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("midi") << "midi" << QStringList{"song.midi"};
    QTest::newRow("mid") << "mid" << QStringList{"song.mid"};
    // Matching is on the name's ending, case-sensitive, with no dot needed: xmp3 matches mp3,
    // while SONG.MP3 and mp3.txt do not, and song.midi does not match mid.
    QTest::newRow("mp3") << "mp3" << QStringList{"xmp3", "a.mp3"};
    QTest::newRow("flac") << "flac" << QStringList{};
}

void WalkerTest::typeIsTheNameEndingWithCase()
{
    QFETCH(QString, type);
    QFETCH(QStringList, found);
    QTemporaryDir root;
    for (const char *name : {"song.midi", "song.mid", "xmp3", "SONG.MP3", "a.mp3", "mp3.txt"})
        write(root.filePath(QString::fromLatin1(name)));
    QDir(root.path()).mkdir(QStringLiteral("folder.mp3")); // a folder is not a file
    // Both lists are sorted because order is not under test here.
    QStringList got = names(DriveWalker::walk(root.path(), type));
    got.sort();
    found.sort();
    QCOMPARE(got, found);
}

void WalkerTest::tagsAndSizes()
{
    QTemporaryDir root;
    // The audio is 128 bytes short of 3637248, so with its tag the file is exactly 3637248 bytes.
    const QByteArray audio(3637248 - 128, 'a');
    write(root.filePath("tagged.mp3"), audio + tagBlock("Time Circuits", "The Flux Band"));
    write(root.filePath("untagged.mp3"), QByteArray(500, 'b'));
    write(root.filePath("blank.mp3"), QByteArray(10, 'c') + tagBlock(QByteArray(30, ' '), QByteArray(30, ' ')));
    write(root.filePath("nuls.mp3"), tagBlock("Song", QByteArray(30, '\0')));
    write(root.filePath("short.mp3"), QByteArray("TAG") + QByteArray(100, 'x'));
    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    QCOMPARE(r.files.size(), size_t(5));

    struct Row
    {
        const char *name;
        const char *artist;
        const char *title;
        qint64 size;
    };
    // Without a TAG block both fields read Unknown. short.mp3 starts with TAG but at 103 bytes is
    // shorter than the block, so it counts as untagged. blank.mp3 is 10 + 128 = 138 bytes.
    const Row rows[] = {
        {"tagged.mp3", "The Flux Band", "Time Circuits", 3637248},
        {"untagged.mp3", "Unknown", "Unknown", 500},
        {"blank.mp3", "Unknown", "Unknown", 138},
        {"nuls.mp3", "", "Song", 128},
        {"short.mp3", "Unknown", "Unknown", 103},
    };
    for (const Row &row : rows) {
        const FoundFile *f = byName(r, QString::fromLatin1(row.name));
        QVERIFY2(f, row.name);
        QCOMPARE(f->artist, QString::fromLatin1(row.artist));
        QCOMPARE(f->title, QString::fromLatin1(row.title));
        QCOMPARE(f->size, row.size);
    }
    QCOMPARE(SearchFields::sizeText(byName(r, "tagged.mp3")->size, QLocale::c()), QStringLiteral("3.47 MB"));
}

void WalkerTest::otherTagsWhenNoId3v1()
{
    QTemporaryDir root;
    // Each case names a file carrying other tag formats and the artist and title the walk should
    // report for it.
    const QList<TaggedFiles::Case> cases = TaggedFiles::write(root.path());
    QVERIFY(!cases.isEmpty());
    QList<FoundFile> found;
    for (const char *type : {"mp3", "flac", "ogg", "m4a"})
        for (const FoundFile &f : DriveWalker::walk(root.path(), QString::fromLatin1(type)).files)
            found << f;
    // Across the four types each written file is found once.
    QCOMPARE(found.size(), cases.size());
    for (const TaggedFiles::Case &c : cases) {
        const auto f = std::find_if(found.cbegin(), found.cend(), [&](const FoundFile &x) { return x.name == c.name; });
        QVERIFY2(f != found.cend(), qPrintable(c.name));
        QCOMPARE(f->artist + u'|' + f->title, c.searchArtist + u'|' + c.searchTitle);
    }
}

void WalkerTest::followsNoLinks()
{
    QTemporaryDir outside;
    write(outside.filePath("elsewhere.mp3"));
    QTemporaryDir root;
    write(root.filePath("A/in.mp3"));
    QVERIFY(QFile::link(root.path(), root.filePath("A/loop")));      // back to the root
    QVERIFY(QFile::link(outside.path(), root.filePath("outside")));  // out of the tree
    QVERIFY(QFile::link(root.filePath("A/in.mp3"), root.filePath("link.mp3")));
    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    // Only the real file in A is listed: the folder links back to the root and out of the tree are
    // not entered, and link.mp3 is not reported.
    QCOMPARE(names(r), QStringList{"in.mp3"});
}

void WalkerTest::skipsUnreadableFolders()
{
    QTemporaryDir root;
    write(root.filePath("Locked/hidden.mp3"));
    write(root.filePath("Open/seen.mp3"));
    write(root.filePath("top.mp3"));
    // The root stays traversable; only Locked loses every permission.
    QVERIFY(::chmod(QFile::encodeName(root.path()).constData(), 0755) == 0);
    QVERIFY(::chmod(QFile::encodeName(root.filePath("Locked")).constData(), 0) == 0);

    // Permissions do not hold the superuser back: walk as nobody on this thread.
    const bool asRoot = geteuid() == 0;
    // setfsuid changes only this thread's filesystem uid, so a run as root is checked as nobody.
    if (asRoot)
        setfsuid(65534);
    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    // Privileges and Locked's permissions are restored before any comparison, so the temporary
    // folder can still be removed even if the check fails.
    if (asRoot)
        setfsuid(0);
    ::chmod(QFile::encodeName(root.filePath("Locked")).constData(), 0755);

    // The walk skips Locked and carries on with the rest of the tree.
    QCOMPARE(names(r), (QStringList{"seen.mp3", "top.mp3"}));
}

void WalkerTest::sparseFileOverFourGiB()
{
    QTemporaryDir root;
    const qint64 size = qint64(5) * 1024 * 1024 * 1024;
    QFile big(root.filePath("long.mp3"));
    QVERIFY(big.open(QIODevice::WriteOnly));
    // resize creates a sparse file of 5 GiB without writing its data.
    if (!big.resize(size))
        QSKIP("the temporary folder cannot hold a sparse file of 5 GiB");
    // The tag goes into the last 128 bytes, where the walker reads it.
    big.seek(size - 128);
    big.write(tagBlock("Long Play", "Marathon"));
    big.close();
    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    QCOMPARE(r.files.size(), size_t(1));
    QCOMPARE(r.files[0].size, size);
    QCOMPARE(r.files[0].artist, QStringLiteral("Marathon"));
}

void WalkerTest::rootThatCannotBeOpened()
{
    QTemporaryDir root;
    write(root.filePath("file"));
    // Both a path that does not exist and a regular file report Missing; an empty folder opens
    // with no files.
    QCOMPARE(DriveWalker::walk(root.filePath("gone"), QStringLiteral("mp3")).root, DriveWalker::Root::Missing);
    QCOMPARE(DriveWalker::walk(root.filePath("file"), QStringLiteral("mp3")).root, DriveWalker::Root::Missing);
    const DriveWalker::Result empty = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    QCOMPARE(empty.root, DriveWalker::Root::Opened);
    QVERIFY(empty.files.empty());
}

void WalkerTest::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("folder"); // raw bytes, as on disk
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("shown");   // the row's text
    QTest::addColumn<bool>("quoted");     // its line in the found list
    // Bytes that cannot be decoded show as U+FFFD, and a line break shows as U+240A; quoted marks
    // the found-list line that must be wrapped in quotes.
    QTest::newRow("Latin-1 name") << QByteArray("A") << QByteArray("caf\xE9 latin1.mp3")
                                  << QStringLiteral("caf\uFFFD latin1.mp3") << false;
    QTest::newRow("Latin-1 folder") << QByteArray("\xC4rzte") << QByteArray("x.mp3") << QStringLiteral("x.mp3") << false;
    QTest::newRow("UTF-8 name") << QByteArray("A") << QByteArray("caf\xC3\xA9.mp3") << QStringLiteral("caf\u00E9.mp3")
                                << false;
    QTest::newRow("line break in the name") << QByteArray("A") << QByteArray("two\nlines.mp3")
                                            << QStringLiteral("two\u240Alines.mp3") << true;
}

void WalkerTest::namesKeepTheirBytes()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, name);
    QFETCH(QString, shown);
    QFETCH(bool, quoted);
    QTemporaryDir root;
    const QByteArray base = QFile::encodeName(root.path());
    // Folder and file are created from raw bytes with mkdir and open, so the names on disk are
    // exactly these bytes.
    const QByteArray path = base + '/' + folder + '/' + name;
    QVERIFY(::mkdir((base + '/' + folder).constData(), 0755) == 0);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);

    const DriveWalker::Result r = DriveWalker::walk(root.path(), QStringLiteral("mp3"));
    QCOMPARE(r.files.size(), size_t(1));
    const FoundFile &found = r.files[0];
    // Encoding the full path gives back the on-disk bytes, even where the displayed name differs.
    QCOMPARE(FileNames::encode(found.fullPath()), path);
    QCOMPARE(FileNames::forDisplay(found.name), shown);
    // The found-list line is the raw path plus a newline, wrapped in double quotes in the
    // line-break case.
    QCOMPARE(FoundListFile::line(found), quoted ? '"' + path + "\"\n" : path + '\n');
}

QTEST_GUILESS_MAIN(WalkerTest)
#include "walkertest.moc"
