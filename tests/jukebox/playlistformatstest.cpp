/*
 * Tests the playlist file formats and the expansion of dropped items into entries. M3uFile and
 * PlsFile parse bytes against a base folder into a ListFile::ReadResult of entries, left-out items
 * and a complete flag. PlaylistFiles picks the format by extension, reads nested lists and writes
 * lists back. PlaylistAdder::expand turns folders, file URLs and lists into entries, up to a
 * per-folder limit. LeftOutMessage turns what was left out into the text shown to the user, and
 * FIFOs made with mkfifo check that non-regular files are refused.
 */
#include "jukebox/leftoutmessage.h"
#include "jukebox/m3ufile.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistfiles.h"
#include "jukebox/plsfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &data)
{
    // Creates missing parent folders so nested paths can be written in one call; a failed QVERIFY
    // returns only from this helper, leaving the calling test failed but still running.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
}

} // namespace

class PlaylistFormatsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void m3uParse_data();
    void m3uParse();
    void plsParse_data();
    void plsParse();
    void roundTrip_data();
    void roundTrip();
    void m3uWritesExtendedUtf8();
    void m3uRoundTripKeepsOddNames_data();
    void m3uRoundTripKeepsOddNames();
    void expandTakesTheFirstFilesOfAFolderInNameOrder();
    void lineBreakEntriesAreReported();
    void formatFollowsExtension();
    void expandFoldersUrlsAndLists();
    void onlyRegularFilesAreRead();
    void nestedPlaylists_data();
    void nestedPlaylists();
    void leftOutMessageStaysShort();
};

void PlaylistFormatsTest::m3uParse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("absolute path") << QByteArray("/m/a.mp3\n") << QStringList{"/m/a.mp3"};
    // Relative lines resolve against the base /lists: ../b.ogg climbs to the root and gives
    // /b.ogg.
    QTest::newRow("relative resolves against the list") << QByteArray("sub/a.mp3\n../b.ogg\n")
                                                        << QStringList{"/lists/sub/a.mp3", "/b.ogg"};
    QTest::newRow("comments and extended lines skipped")
        << QByteArray("#EXTM3U\n#EXTINF:120,Artist - Song\n/m/a.mp3\n# a note\n\n/m/b.mp3\n")
        << QStringList{"/m/a.mp3", "/m/b.mp3"};
    // The CR ending each line and a leading byte-order mark are dropped before the path is taken.
    QTest::newRow("CR LF and byte-order mark") << QByteArray("\xEF\xBB\xBF/m/a.mp3\r\n/m/b.mp3\r\n")
                                               << QStringList{"/m/a.mp3", "/m/b.mp3"};
    // file: URLs are percent-decoded and read as UTF-8 into a local path.
    QTest::newRow("file URL decoded") << QByteArray("file:///m/Bj%C3%B6rk%20a.mp3\n")
                                      << QStringList{QString::fromUtf8("/m/Bj\xc3\xb6rk a.mp3")};
    QTest::newRow("web address left out") << QByteArray("http://radio.example/stream\n/m/a.mp3\n")
                                          << QStringList{"/m/a.mp3"};
    QTest::newRow("utf-8 name") << QByteArray("/m/\xe2\x99\xab \xc3\xa9t\xc3\xa9.flac\n")
                                << QStringList{QString::fromUtf8("/m/\xe2\x99\xab \xc3\xa9t\xc3\xa9.flac")};
    // Bytes that are not valid UTF-8 are read as Latin-1, as the expected value shows.
    QTest::newRow("latin-1 line from an old list") << QByteArray("/m/Bj\xf6rk.mp3\n")
                                                   << QStringList{QString::fromLatin1("/m/Bj\xf6rk.mp3")};
    // Commas and quotes are part of an M3U line, not separators.
    QTest::newRow("comma and quote stay in the path") << QByteArray("/m/a, \"b\".mp3\n")
                                                      << QStringList{"/m/a, \"b\".mp3"};
    // A leading ./ lets a name starting with # be an entry rather than a comment.
    QTest::newRow("dot-slash hash name") << QByteArray("./#1 hit.mp3\n") << QStringList{"/lists/#1 hit.mp3"};
}

void PlaylistFormatsTest::m3uParse()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, entries);
    const ListFile::ReadResult result = M3uFile::parse(data, QStringLiteral("/lists"));
    // Every row parses to a complete result, even when web lines are left out.
    QVERIFY(result.complete);
    QCOMPARE(result.entries, entries);
}

void PlaylistFormatsTest::plsParse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("entries");

    // Entries follow the number in FileN, not the line order.
    QTest::newRow("numbered order, not line order")
        << QByteArray("[playlist]\nFile2=/m/b.mp3\nTitle2=B\nFile1=/m/a.mp3\nNumberOfEntries=2\nVersion=2\n")
        << QStringList{"/m/a.mp3", "/m/b.mp3"};
    // Keys match in any case, spaces around = are dropped, and relative paths resolve against
    // /lists.
    QTest::newRow("keys without regard to case, relative path")
        << QByteArray("[playlist]\r\nfile1=sub/a.ogg\r\nFILE2 = /m/b.mp3\r\n") << QStringList{"/lists/sub/a.ogg", "/m/b.mp3"};
    // A ; comment, FileX without a number, a web stream and a line with no = each give no entry.
    QTest::newRow("comments, junk keys and web streams skipped")
        << QByteArray("; comment\n[playlist]\nFileX=/m/x.mp3\nFile1=http://radio.example/\nFile2=/m/b.mp3\nfoo\n")
        << QStringList{"/m/b.mp3"};
    // Empty input is a complete, empty list.
    QTest::newRow("empty") << QByteArray() << QStringList();
}

void PlaylistFormatsTest::plsParse()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, entries);
    const ListFile::ReadResult result = PlsFile::parse(data, QStringLiteral("/lists"));
    QVERIFY(result.complete);
    QCOMPARE(result.entries, entries);
}

void PlaylistFormatsTest::roundTrip_data()
{
    QTest::addColumn<QString>("listName");
    QTest::newRow("m3u") << QStringLiteral("list.m3u");
    QTest::newRow("m3u8") << QStringLiteral("list.m3u8");
    QTest::newRow("pls") << QStringLiteral("list.pls");
    QTest::newRow("vtrl") << QStringLiteral("list.Vtrl");
}

void PlaylistFormatsTest::roundTrip()
{
    QFETCH(QString, listName);
    QTemporaryDir dir;
    const QString folder = dir.path();
    // Entries inside the list's folder, one with non-ASCII letters, one starting with #, and one
    // outside with a comma and &; none exist on disk, so reading only resolves paths.
    const QStringList entries{folder + QStringLiteral("/inside/a.mp3"),
                              folder + QString::fromUtf8("/Bj\xc3\xb6rk \xe2\x99\xab.flac"),
                              folder + QStringLiteral("/#1 hit.mp3"),
                              QStringLiteral("/elsewhere/Earth, Wind & Fire/September.mp3")};
    const QString list = dir.filePath(listName);
    QVERIFY(PlaylistFiles::write(list, entries));
    QCOMPARE(PlaylistFiles::read(list).entries, entries);

    // A list that names its music relative to itself still finds it after both moved.
    if (PlaylistFiles::formatOf(list) == PlaylistFiles::Format::M3u) {
        const QString moved = dir.filePath(QStringLiteral("moved"));
        QVERIFY(QDir().mkpath(moved));
        QVERIFY(QFile::copy(list, moved + u'/' + listName));
        QCOMPARE(PlaylistFiles::read(moved + u'/' + listName).entries.first(), moved + QStringLiteral("/inside/a.mp3"));
    }
}

void PlaylistFormatsTest::m3uWritesExtendedUtf8()
{
    const QStringList entries{QStringLiteral("/lists/sub/a.mp3"), QString::fromUtf8("/m/\xc3\xa9t\xc3\xa9.ogg"),
                              QStringLiteral("/lists/#b.mp3")};
    // Each entry gets an #EXTINF line with length -1 and its file name without extension as title;
    // entries under /lists are written relative, others in full, and a relative name starting with
    // # gets ./ so it is not read as a comment.
    QCOMPARE(M3uFile::format(entries, QStringLiteral("/lists")),
             QByteArray("#EXTM3U\n"
                        "#EXTINF:-1,a\nsub/a.mp3\n"
                        "#EXTINF:-1,\xc3\xa9t\xc3\xa9\n/m/\xc3\xa9t\xc3\xa9.ogg\n"
                        "#EXTINF:-1,#b\n./#b.mp3\n"));
}

void PlaylistFormatsTest::m3uRoundTripKeepsOddNames_data()
{
    // Inside the list's folder (written relative to it) and outside it (written in full).
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("inside");
    // Leading and trailing spaces, a tab, colons, file: and http: prefixes, a # start and percent
    // signs can each be mistaken for M3U syntax; every one must come back unchanged.
    const char *names[] = {" lead.mp3", "  two.mp3", "\ttab.mp3", ":colon.mp3", "::x.mp3", "trail.mp3 ",
                           " both ", "file:x.mp3", "http:x.mp3", "sub/ lead.mp3", "sub/:c.mp3", "#x.mp3",
                           "% 20.mp3", "a%20b.mp3"};
    for (const char *name : names) {
        // Two rows per name, 28 in all.
        QTest::newRow(qPrintable(QStringLiteral("inside [%1]").arg(QString::fromLatin1(name)))) << QString::fromLatin1(name) << true;
        QTest::newRow(qPrintable(QStringLiteral("outside [%1]").arg(QString::fromLatin1(name)))) << QString::fromLatin1(name) << false;
    }
}

void PlaylistFormatsTest::m3uRoundTripKeepsOddNames()
{
    QFETCH(QString, name);
    QFETCH(bool, inside);
    QTemporaryDir dir;
    const QString listFolder = dir.filePath(QStringLiteral("lists"));
    QVERIFY(QDir().mkpath(listFolder));
    // The outside folder's name holds a space too; a plain entry follows so the odd one is not the
    // only line.
    const QString entry = (inside ? listFolder : dir.filePath(QStringLiteral("else where"))) + u'/' + name;
    const QStringList entries{entry, listFolder + QStringLiteral("/plain.mp3")};
    const QString list = listFolder + QStringLiteral("/odd.m3u8");
    QVERIFY(PlaylistFiles::write(list, entries));
    QCOMPARE(PlaylistFiles::read(list).entries, entries);
}

void PlaylistFormatsTest::expandTakesTheFirstFilesOfAFolderInNameOrder()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    QStringList all;
    // More than twice the limit, so the walk trims what it keeps along the way too.
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so n runs through 0 to 39 once each in a scrambled order.
        const int n = (i * 17) % 40;
        // Every third number goes into many/deeper, and odd numbers get a capital T, so only a
        // case-insensitive sort gives the expected order.
        const QString name = QStringLiteral("%1/%2%3.mp3")
                                 .arg(n % 3 == 0 ? QStringLiteral("many/deeper") : QStringLiteral("many"))
                                 .arg(n % 2 ? QStringLiteral("T") : QStringLiteral("t"))
                                 .arg(n, 2, 10, QLatin1Char('0'));
        writeFile(root + u'/' + name, "x");
        all << root + u'/' + name;
    }
    writeFile(root + QStringLiteral("/few/one.mp3"), "x");
    std::sort(all.begin(), all.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });

    const PlaylistAdder::Expanded result =
        PlaylistAdder::expand({QStringLiteral("many"), QStringLiteral("few"), QStringLiteral("many")}, root, 5);
    QCOMPARE(result.entries, all.mid(0, 5) + QStringList{root + QStringLiteral("/few/one.mp3")} + all.mid(0, 5));
    // Each many expansion leaves 40 - 5 = 35 files out, twice.
    QCOMPARE(result.folderFilesLeftOut, 2 * 35);
}

void PlaylistFormatsTest::lineBreakEntriesAreReported()
{
    QTemporaryDir dir;
    const QStringList entries{QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b\nc.mp3")};
    for (const char *name : {"x.m3u", "x.pls"}) {
        QStringList skipped;
        const QString list = dir.filePath(QString::fromLatin1(name));
        // write() still succeeds, reporting the entry with a line break in skipped instead of
        // writing it.
        QVERIFY(PlaylistFiles::write(list, entries, &skipped));
        QCOMPARE(skipped, QStringList{entries.at(1)});
        // Reading back gives only the entry that could be written, in both formats.
        QCOMPARE(PlaylistFiles::read(list).entries, QStringList{entries.at(0)});
    }
}

void PlaylistFormatsTest::formatFollowsExtension()
{
    // Extensions match in any case; a name with no extension falls back to the program's own
    // format.
    QCOMPARE(PlaylistFiles::formatOf(QStringLiteral("/a/B.M3U")), PlaylistFiles::Format::M3u);
    QCOMPARE(PlaylistFiles::formatOf(QStringLiteral("/a/b.m3u8")), PlaylistFiles::Format::M3u);
    QCOMPARE(PlaylistFiles::formatOf(QStringLiteral("/a/b.Pls")), PlaylistFiles::Format::Pls);
    QCOMPARE(PlaylistFiles::formatOf(QStringLiteral("/a/b.VTRL")), PlaylistFiles::Format::VantrelList);
    QCOMPARE(PlaylistFiles::formatOf(QStringLiteral("/a/b")), PlaylistFiles::Format::VantrelList);
    // The program's own list type stays first, so it is the dialogs' default.
    QVERIFY(PlaylistFiles::dialogFilter().startsWith(QStringLiteral("Vantrel list Files|*.Vtrl|")));
}

void PlaylistFormatsTest::expandFoldersUrlsAndLists()
{
    QTemporaryDir dir;
    const QString root = dir.path();
    for (const char *name : {"album/02 b.MP3", "album/01 a.flac", "album/cover.jpg", "album/disc 2/03 c.ogg",
                             "single.opus", "notes.txt"})
        writeFile(root + u'/' + QString::fromLatin1(name), "x");
    // album/loop links back to album, yet the album's files are listed once, so the walk does not
    // go round the link.
    QVERIFY(QFile::link(root + QStringLiteral("/album"), root + QStringLiteral("/album/loop")));
    writeFile(root + QStringLiteral("/mix.m3u"), "#EXTM3U\nsingle.opus\nalbum/01 a.flac\n");

    // Folders, file URLs, relative paths and lists are all resolved against root.
    const PlaylistAdder::Expanded result = PlaylistAdder::expand(
        {QStringLiteral("album"), QUrl::fromLocalFile(root + QStringLiteral("/single.opus")).toString(),
         QStringLiteral("mix.m3u"), QStringLiteral("gone.mp3"), QStringLiteral("https://example.org/a.mp3")},
        root);
    // The album gives its audio files in name order, disc 2 included and the .jpg and .txt left
    // out; single.opus and 01 a.flac come again from mix.m3u because expand keeps repeats.
    QCOMPARE(result.entries, (QStringList{root + QStringLiteral("/album/01 a.flac"), root + QStringLiteral("/album/02 b.MP3"),
                                          root + QStringLiteral("/album/disc 2/03 c.ogg"), root + QStringLiteral("/single.opus"),
                                          root + QStringLiteral("/single.opus"), root + QStringLiteral("/album/01 a.flac")}));
    // A missing file and a web address are reported as given, with their reasons, in input order.
    QCOMPARE(result.leftOut, (QList<LeftOut>{{QStringLiteral("gone.mp3"), LeftOut::Reason::NotFound},
                                             {QStringLiteral("https://example.org/a.mp3"), LeftOut::Reason::NotLocal}}));
}

// A FIFO would hold the reader until something writes to it; it is refused at once instead.
void PlaylistFormatsTest::onlyRegularFilesAreRead()
{
    QTemporaryDir dir;
    for (const QString &name : {QStringLiteral("pipe.m3u"), QStringLiteral("pipe.pls")})
        QCOMPARE(::mkfifo(QFile::encodeName(dir.filePath(name)).constData(), 0600), 0);
    // A FIFO gives no entries and an incomplete result, for both readers.
    QVERIFY(M3uFile::read(dir.filePath(QStringLiteral("pipe.m3u"))).entries.isEmpty());
    QVERIFY(!M3uFile::read(dir.filePath(QStringLiteral("pipe.m3u"))).complete);
    QVERIFY(!PlsFile::read(dir.filePath(QStringLiteral("pipe.pls"))).complete);

    writeFile(dir.filePath(QStringLiteral("ok.m3u")), "/music/a.mp3\n");
    // A regular file in the same folder is still read.
    QCOMPARE(M3uFile::read(dir.filePath(QStringLiteral("ok.m3u"))).entries, QStringList{QStringLiteral("/music/a.mp3")});
}

void PlaylistFormatsTest::nestedPlaylists_data()
{
    QTest::addColumn<QStringList>("files"); // "name" then its text, in pairs; text "<fifo>" makes a FIFO
    QTest::addColumn<QString>("top");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QStringList>("leftOut"); // "name (reason)"

    // Each child's entries replace the child's line, and each child resolves its own relative
    // paths: ../c.mp3 in kids/one.m3u8 gives c.mp3 at the root.
    QTest::newRow("parent with two children, expanded in place")
        << QStringList{"parent.m3u", "a.mp3\nkids/one.m3u8\nb.mp3\ntwo.pls\n",
                       "kids/one.m3u8", "#EXTM3U\nx.mp3\n../c.mp3\n",
                       "two.pls", "[playlist]\nFile1=y.mp3\nNumberOfEntries=1\n"}
        << "parent.m3u" << QStringList{"a.mp3", "kids/x.mp3", "c.mp3", "b.mp3", "y.mp3"} << QStringList{};
    // The inner a.m3u is dropped without a left-out entry, so 2.mp3 follows 3.mp3.
    QTest::newRow("cycle A -> B -> A ends where it closes")
        << QStringList{"a.m3u", "1.mp3\nb.m3u\n2.mp3\n", "b.m3u", "3.mp3\na.m3u\n"}
        << "a.m3u" << QStringList{"1.mp3", "3.mp3", "2.mp3"} << QStringList{};
    // l0.m3u to l9.m3u, each naming its own song and the next list; the last names only s9.mp3.
    QStringList chain;
    for (int i = 0; i <= 9; ++i)
        chain << QStringLiteral("l%1.m3u").arg(i) << QStringLiteral("s%1.mp3\nl%2.m3u\n").arg(i).arg(i + 1);
    chain.last() = QStringLiteral("s9.mp3\n");
    QStringList eight;
    for (int i = 0; i <= 8; ++i)
        eight << QStringLiteral("s%1.mp3").arg(i);
    // l0 to l8 are read, giving s0 to s8, and l9 is the one reported as too deep.
    QTest::newRow("deeper than eight lists") << chain << "l0.m3u" << eight
                                             << QStringList{"l9.m3u (playlists nested too deeply)"};
    // A missing child is not found and a FIFO child cannot be read; the entries on either side
    // still come through.
    QTest::newRow("missing and unreadable children left out")
        << QStringList{"p.pls", "[playlist]\nFile1=a.mp3\nFile2=gone.m3u\nFile3=pipe.m3u\nFile4=b.mp3\n",
                       "pipe.m3u", "<fifo>"}
        << "p.pls" << QStringList{"a.mp3", "b.mp3"} << QStringList{"gone.m3u (not found)", "pipe.m3u (cannot be read)"};
    // q.m3u lies in another folder; its relative sub/z.mp3 resolves against other/, not against
    // the parent's folder.
    QTest::newRow("child in another folder reads relative to itself")
        << QStringList{"music/lists/p.m3u", "../../other/q.m3u\nlocal.mp3\n",
                       "other/q.m3u", "sub/z.mp3\n/abs/w.mp3\n"}
        << "music/lists/p.m3u" << QStringList{"other/sub/z.mp3", "/abs/w.mp3", "music/lists/local.mp3"}
        << QStringList{};
    // The .vtrl child holds quoted lines ending in CR LF; its .m3u line is kept as a plain entry
    // and not opened.
    QTest::newRow("own list files are expanded but name no lists")
        << QStringList{"p.m3u", "mine.vtrl\n", "mine.vtrl", "\"/abs/v.mp3\"\r\n\"/abs/inner.m3u\"\r\n"}
        << "p.m3u" << QStringList{"/abs/v.mp3", "/abs/inner.m3u"} << QStringList{};
}

void PlaylistFormatsTest::nestedPlaylists()
{
    QFETCH(QStringList, files);
    QFETCH(QString, top);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, leftOut);

    QTemporaryDir dir;
    const QString root = dir.path() + u'/';
    // Read two at a time; i + 1 < size skips a dangling last name.
    for (qsizetype i = 0; i + 1 < files.size(); i += 2) {
        if (files[i + 1] == QLatin1String("<fifo>"))
            QCOMPARE(::mkfifo(QFile::encodeName(root + files[i]).constData(), 0600), 0);
        else
            writeFile(root + files[i], files[i + 1].toUtf8());
    }
    // Prefixes root to anything not starting with /; left-out strings such as gone.m3u (not found)
    // get it too, matching the absolute paths the reader reports.
    const auto absolute = [&root](const QString &name) { return name.startsWith(u'/') ? name : root + name; };
    QStringList wanted;
    for (const QString &e : std::as_const(entries))
        wanted << absolute(e);
    QStringList wantedLeftOut;
    for (const QString &l : std::as_const(leftOut))
        wantedLeftOut << absolute(l);

    const ListFile::ReadResult result = PlaylistFiles::read(root + top);
    // A read is complete even when children were left out.
    QVERIFY(result.complete);
    QCOMPARE(result.entries, wanted);
    QStringList got;
    for (const LeftOut &l : result.leftOut)
        got << l.item + QStringLiteral(" (") + LeftOutMessage::reasonText(l.reason) + u')';
    QCOMPARE(got, wantedLeftOut);
}

void PlaylistFormatsTest::leftOutMessageStaysShort()
{
    QList<LeftOut> many;
    for (int i = 0; i < 40000; ++i)
        many << LeftOut{QStringLiteral("/music/%1.mp3").arg(i), LeftOut::Reason::NotFound};
    // One item with a line break and one 5000-character path check how each line is kept single
    // and short.
    many[1].item = QStringLiteral("/music/two\nlines.mp3");
    many[2].item = u'/' + QString(5000, u'x') + QStringLiteral("/end.mp3");
    const QString text = LeftOutMessage::text(many);
    const QStringList lines = text.split(u'\n');
    // One heading, kMaxItems item lines and one closing count; the count says 39995 of 40000, so 5
    // items are listed.
    QCOMPARE(lines.size(), 1 + LeftOutMessage::kMaxItems + 1);
    QCOMPARE(lines.first(), QStringLiteral("These were left out:"));
    QCOMPARE(lines[1], QStringLiteral("/music/0.mp3 (not found)"));
    // The line break is shown as ?, keeping the item on one line.
    QCOMPARE(lines[2], QStringLiteral("/music/two?lines.mp3 (not found)"));
    // The long path keeps its start and end; the 12 characters of " (not found)" come on top of
    // kMaxItemLength.
    QVERIFY(lines[3].startsWith(QStringLiteral("/xxx")) && lines[3].endsWith(QStringLiteral("x/end.mp3 (not found)")));
    QVERIFY(lines[3].size() <= LeftOutMessage::kMaxItemLength + 12);
    QCOMPARE(lines.last(), QStringLiteral("and 39995 more"));
    // No items give an empty text, not a heading alone.
    QCOMPARE(LeftOutMessage::text({}), QString());
    // lines() joins with line breaks and adds none at the end.
    QCOMPARE(LeftOutMessage::lines({QStringLiteral("a"), QStringLiteral("b")}), QStringLiteral("a\nb"));
}

QTEST_GUILESS_MAIN(PlaylistFormatsTest)
#include "playlistformatstest.moc"
