/*
 * Tests ListFile, which turns a list file's bytes into path entries and writes entries back as
 * quoted lines. Parsing is checked on byte arrays through ListFile::parse; writing and reading go
 * through real files in a QTemporaryDir. A ReadResult carries the entries and two flags: complete,
 * which is false when reading stopped early or failed, and notText, which is set when read refused
 * the bytes as not text. canStore decides which entries write leaves out and reports, and isText
 * decides which files read refuses without parsing them.
 */
#include "jukebox/listfile.h"
#include "platform/filenames.h"
#include "support/uiwatchdog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <sys/stat.h>

class ListFileTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data();
    void parse();
    void roundTrip_data();
    void roundTrip();
    void savedFormIsQuotedCrLf();
    void entriesStoredOrSkipped_data();
    void entriesStoredOrSkipped();
    void hugeFieldStopsReading();
    void binaryGarbageReadsWithoutCrash();
    void missingFileIsIncomplete();
    void onlyTextIsAList_data();
    void onlyTextIsAList();
    void notRegularFilesAreRefusedAtOnce_data();
    void notRegularFilesAreRefusedAtOnce();
    void namesThatAreNotUtf8ComeBackByteForByte();
    void failedWriteIsReported();
};

// Each row gives raw file bytes and the entries parse must return, and every row must parse
// complete. Unquoted fields split at commas and quoted fields keep them. A CR, an LF or a CRLF
// each ends a line.
void ListFileTest::parse_data()
{
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("empty file") << QByteArray() << QStringList();
    QTest::newRow("quoted lines") << QByteArray("\"/a/b.mp3\"\r\n\"/c.wav\"\r\n") << QStringList{"/a/b.mp3", "/c.wav"};
    QTest::newRow("quoted comma stays") << QByteArray("\"/m/a, b.mp3\"\r\n") << QStringList{"/m/a, b.mp3"};
    QTest::newRow("unquoted lines") << QByteArray("/a.mp3\r\n/b.mp3\r\n") << QStringList{"/a.mp3", "/b.mp3"};
    QTest::newRow("unquoted comma splits") << QByteArray("/m/a, b.mp3\r\n") << QStringList{"/m/a", "b.mp3"};
    // An empty line still yields an empty entry, so an empty entry survives a round trip.
    QTest::newRow("blank line") << QByteArray("\"/a\"\r\n\r\n\"/b\"\r\n") << QStringList{"/a", "", "/b"};
    QTest::newRow("lone LF") << QByteArray("/a\n/b\n") << QStringList{"/a", "/b"};
    QTest::newRow("lone CR") << QByteArray("/a\r/b\r") << QStringList{"/a", "/b"};
    QTest::newRow("no final line end") << QByteArray("\"/a\"\r\n/b") << QStringList{"/a", "/b"};
    QTest::newRow("leading blanks skipped") << QByteArray(" \t\"/a\"\r\n  /b\r\n") << QStringList{"/a", "/b"};
    // After a closing quote, the bytes up to the next comma are dropped, and the comma starts a
    // new field.
    QTest::newRow("text after closing quote skipped") << QByteArray("\"/a\"junk,\"/b\"\r\n") << QStringList{"/a", "/b"};
    // An unclosed quote takes the line ends into the field as text until the data runs out.
    QTest::newRow("unclosed quote runs to the end") << QByteArray("\"/a\r\n/b") << QStringList{"/a\r\n/b"};
    QTest::newRow("utf-8") << QByteArray("\"/m/Bj\xc3\xb6rk \xe2\x99\xab.mp3\"\r\n")
                           << QStringList{QString::fromUtf8("/m/Bj\xc3\xb6rk \xe2\x99\xab.mp3")};
    // The lone byte 0xF6 is not valid UTF-8, so it comes back as the character 0xDC00 + 0xF6.
    // namesThatAreNotUtf8ComeBackByteForByte shows FileNames::encode turning such a character back
    // into the byte.
    QTest::newRow("not UTF-8: kept as bytes") << QByteArray("\"/m/Bj\xf6rk.mp3\"\r\n")
                                             << QStringList{QStringLiteral("/m/Bj") + QChar(0xDCF6) + QStringLiteral("rk.mp3")};
    // A quote that does not open a field is plain text.
    QTest::newRow("quote inside unquoted field") << QByteArray("/m/a\"b.mp3\r\n") << QStringList{"/m/a\"b.mp3"};
}

void ListFileTest::parse()
{
    QFETCH(QByteArray, data);
    QFETCH(QStringList, entries);
    const ListFile::ReadResult result = ListFile::parse(data);
    QVERIFY(result.complete);
    QCOMPARE(result.entries, entries);
}

void ListFileTest::roundTrip_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("three paths") << QStringList{"/music/a.mp3", "/music/b.wav", "/music/c.mid"};
    QTest::newRow("comma path") << QStringList{"/music/Earth, Wind & Fire/September.mp3"};
    // The leading blank survives only because write quotes the entry: on read, blanks before an
    // unquoted field are skipped, as the "leading blanks skipped" row shows.
    QTest::newRow("empty and blank entries") << QStringList{"", " /lead blank.mp3", "/x.mp3"};
    QTest::newRow("quote without comma") << QStringList{"/music/12\" mix.mp3"};
    QTest::newRow("newline in a name") << QStringList{"/music/two\nlines.mp3"};
    QTest::newRow("unicode") << QStringList{QString::fromUtf8("/m\xc3\xbasica/\xe6\x97\xa5\xe6\x9c\xac.mp3")};
}

void ListFileTest::roundTrip()
{
    QFETCH(QStringList, entries);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.Vtrl"));
    QStringList skipped;
    // write returns true on success and lists any entries it left out in skipped. None of these
    // entries may be left out.
    QVERIFY(ListFile::write(path, entries, &skipped));
    QVERIFY(skipped.isEmpty());
    const ListFile::ReadResult back = ListFile::read(path);
    QVERIFY(back.complete);
    QCOMPARE(back.entries, entries);
}

void ListFileTest::savedFormIsQuotedCrLf()
{
    // Every entry is quoted and ends in CRLF, even one with no comma.
    QCOMPARE(ListFile::format({"/a.mp3", "/b, c.mp3", "/d.wav"}),
             QByteArray("\"/a.mp3\"\r\n\"/b, c.mp3\"\r\n\"/d.wav\"\r\n"));
}

void ListFileTest::entriesStoredOrSkipped_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("storable");
    QTest::newRow("plain quote") << QStringLiteral("/music/12\" mix.mp3") << true;
    QTest::newRow("quote at the end") << QStringLiteral("/music/mix 12\"") << true;
    QTest::newRow("leading blank") << QStringLiteral(" /lead blank.mp3") << true;
    QTest::newRow("line break, no quote") << QStringLiteral("/two\nlines.mp3") << true;
    // Read back as a quoted field, it would run on through the next entry's line.
    QTest::newRow("leading quote") << QStringLiteral("\"/music/a.mp3") << false;
    // A quote alone is storable, but not together with a leading blank, a line break or a comma.
    QTest::newRow("leading blank and a quote") << QStringLiteral(" /say \"hi\".mp3") << false;
    QTest::newRow("quote and line break") << QStringLiteral("/say \"hi\"\n.mp3") << false;
    QTest::newRow("quote and comma") << QStringLiteral("/m/say \"hi\", bye.mp3") << false;
}

void ListFileTest::entriesStoredOrSkipped()
{
    QFETCH(QString, entry);
    QFETCH(bool, storable);
    // canStore and write must agree: write skips exactly the entries that canStore refuses.
    QCOMPARE(ListFile::canStore(entry), storable);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.Vtrl"));
    QStringList skipped;
    // The entry under test sits between two good ones, so the test sees whether it spills into its
    // neighbours.
    QVERIFY(ListFile::write(path, {"/a.mp3", entry, "/b.mp3"}, &skipped));
    const ListFile::ReadResult back = ListFile::read(path);
    QVERIFY(back.complete);
    if (storable) {
        QVERIFY(skipped.isEmpty());
        QCOMPARE(back.entries, (QStringList{"/a.mp3", entry, "/b.mp3"}));
    } else {
        // Left out and reported, and the entries around it survive.
        QCOMPARE(skipped, QStringList{entry});
        QCOMPARE(back.entries, (QStringList{"/a.mp3", "/b.mp3"}));
    }
}

// A field longer than kMaxFieldBytes stops the parse. The entries before it are kept, the entries
// after it (here "/b.mp3") are lost, and complete is false.
void ListFileTest::hugeFieldStopsReading()
{
    QByteArray data("\"/a.mp3\"\r\n");
    data += QByteArray(ListFile::kMaxFieldBytes + 10, 'x');
    data += "\r\n\"/b.mp3\"\r\n";
    const ListFile::ReadResult result = ListFile::parse(data);
    QVERIFY(!result.complete);
    QCOMPARE(result.entries, QStringList{"/a.mp3"});
}

void ListFileTest::binaryGarbageReadsWithoutCrash()
{
    QByteArray garbage;
    quint32 x = 12345;
    // A fixed seed gives the same 200000 bytes on every run, each byte taken from the top 8 bits
    // of the state.
    for (int i = 0; i < 200000; ++i) {
        x = x * 1103515245u + 12345u;
        garbage += char(x >> 24);
    }
    const ListFile::ReadResult result = ListFile::parse(garbage);
    // Whatever it holds, every entry is a field of the garbage, so re-parsing what is kept
    // finds no entry longer than the limit.
    for (const QString &e : result.entries)
        QVERIFY(e.toUtf8().size() <= ListFile::kMaxFieldBytes * 3);
}

void ListFileTest::missingFileIsIncomplete()
{
    // A path that cannot be opened gives no entries and complete false.
    const ListFile::ReadResult result = ListFile::read(QStringLiteral("/nonexistent/list.Vtrl"));
    QVERIFY(!result.complete);
    QVERIFY(result.entries.isEmpty());
}

void ListFileTest::onlyTextIsAList_data()
{
    QByteArray noisy; // bytes of a compressed file: no NUL, but controls all through
    quint32 x = 777;
    for (int i = 0; i < 4096; ++i) {
        x = x * 1103515245u + 12345u;
        // Raising 0 to 1 keeps every byte nonzero, so this row tests the text check without the
        // help of a NUL.
        noisy += char(std::max<quint32>(1, x >> 24));
    }
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("text");
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("quoted lines") << QByteArray("\"/m/a.mp3\"\r\n\"/m/b.mp3\"\r\n") << true;
    // Tabs, form feeds and bytes above 0x7F still count as text.
    QTest::newRow("tabs, form feed, Latin-1") << QByteArray("/m/\xe9t\xe9\t.mp3\n\f/m/b.mp3\n") << true;
    QTest::newRow("one odd control in a long list")
        << QByteArray("\"/m/odd\x01name.mp3\"\r\n" + QByteArray(200, 'a') + "\r\n") << true;
    // The length 13 is passed so that the trailing NUL is kept. Without a length, QByteArray stops
    // at the first NUL.
    QTest::newRow("a NUL") << QByteArray("\"/m/a.mp3\"\r\n\0", 13) << false;
    // This row is a byte-order mark followed by UTF-16 text, whose zero high bytes are NULs.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfe/\0m\0\n\0", 8) << false;
    QTest::newRow("binary without NUL") << noisy << false;
}

void ListFileTest::onlyTextIsAList()
{
    QFETCH(QByteArray, data);
    QFETCH(bool, text);
    QCOMPARE(ListFile::isText(data), text);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("list.Vtrl"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
    f.close();
    const ListFile::ReadResult result = ListFile::read(path);
    // read applies the same check as isText: refused bytes set notText, clear complete and leave
    // no entries.
    QCOMPARE(result.notText, !text);
    QCOMPARE(result.complete, text);
    if (!text)
        QVERIFY(result.entries.isEmpty());
}

void ListFileTest::notRegularFilesAreRefusedAtOnce_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("folder") << "folder";
}

void ListFileTest::notRegularFilesAreRefusedAtOnce()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Registry.dat"));
    // The FIFO gets read and write permission for its owner only.
    if (kind == QLatin1String("fifo"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("zero"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    else
        QVERIFY(QDir().mkdir(path));
    // The watchdog catches read blocking on the FIFO or reading /dev/zero without end. Each kind
    // must be refused without reading it.
    UiWatchdog watchdog(20, "reading a FIFO or a device as a list file");
    const ListFile::ReadResult result = ListFile::read(path);
    QVERIFY(!result.complete);
    QVERIFY(result.entries.isEmpty());
}

void ListFileTest::namesThatAreNotUtf8ComeBackByteForByte()
{
    // The lone \xe9 and the trailing \xff\xfe are not valid UTF-8. The bytes between them are
    // valid UTF-8, and the third line is plain ASCII.
    const QByteArray data("\"/m/caf\xe9.mp3\"\r\n\"/m/\xc3\xa9t\xc3\xa9 \xff\xfe.wav\"\r\n\"/m/plain.mp3\"\r\n");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Registry.dat"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(data);
    out.close();
    const ListFile::ReadResult result = ListFile::read(path);
    QVERIFY(result.complete);
    QCOMPARE(result.entries.size(), 3);
    // FileNames::encode turns the entry that was read back into the file's exact bytes.
    QCOMPARE(FileNames::encode(result.entries[0]), QByteArray("/m/caf\xe9.mp3"));
    QCOMPARE(result.entries[1].left(6), QString::fromUtf8("/m/\xc3\xa9t\xc3\xa9")); // the valid part reads as text
    // Writing the entries back must reproduce the file byte for byte, quotes and CRLFs included.
    QVERIFY(ListFile::write(path, result.entries));
    QFile back(path);
    QVERIFY(back.open(QIODevice::ReadOnly));
    QCOMPARE(back.readAll(), data);
}

void ListFileTest::failedWriteIsReported()
{
    QTemporaryDir dir;
    // The folder "missing" does not exist, so the file cannot be created and write returns false.
    QVERIFY(!ListFile::write(dir.filePath(QStringLiteral("missing/Registry.dat")), {"/new.mp3"}));
}

QTEST_GUILESS_MAIN(ListFileTest)
#include "listfiletest.moc"
