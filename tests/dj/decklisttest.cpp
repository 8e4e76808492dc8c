/*
 * Tests for loading tracks onto the two DJ decks. Mp3Tag::read is first checked on files built by
 * writeFile. Then the add-file and add-folder buttons are pressed on a DjFixture whose dialogs
 * hand back queued answers, and the rows that reach each deck's QTreeWidget are read back through
 * rows. Each press on Cmd45(1) or Command46(2) takes the next entry of dialogs.files, and each
 * press on Cmd46(1) or Command45(2) takes the next entry of dialogs.folders; an empty string
 * stands for a cancelled dialog. StalledReads and UiWatchdog check that hanging reads neither
 * freeze the window nor outlive it, and one test drives a real Form1 to play a file with a Latin-1
 * name.
 */
#include "dj/decklistcommands.h"
#include "dj/elidedlabel.h"
#include "dj/mp3tag.h"
#include "app/form1.h"
#include "djfixture.h"
#include "support/stalledreads.h"
#include "support/uiwatchdog.h"
#include "platform/filenames.h"
#include "support/namedwidgets.h"
#include "testmedia.h"
#include "testplatform.h"

#include "taggedfiles.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file of `body` bytes followed, when `title` is given, by an ID3v1 block.
bool writeFile(const QString &path, int body, const QByteArray &title = {}, const QByteArray &artist = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QByteArray(body, 'x'));
    // Only a null title skips the tag; an empty but non-null QByteArray still writes one, with
    // blank fields.
    if (!title.isNull()) {
        QByteArray block("TAG");
        // leftJustified with truncation on makes each field exactly 30 bytes, padded with NUL. The
        // block then has the 128-byte ID3v1 layout: 3 + 30 title + 30 artist + 30 album + 4 year +
        // 30 comment + 1 genre.
        block += title.leftJustified(30, '\0', true) + artist.leftJustified(30, '\0', true);
        // Album, year, comment and genre are fixed values, so tagFieldsAreFixedWidth can check
        // them; the genre byte is 17.
        block += QByteArray(30, 'A') + "1999" + QByteArray(30, 'C') + char(17);
        f.write(block);
    }
    // The writes are not checked; only a failed open returns false.
    return true;
}

// Reads one column of every top-level row. A negative column returns instead the path each row
// keeps under Qt::UserRole in column 0.
QStringList rows(QTreeWidget *list, int column)
{
    QStringList out;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        out << (column < 0 ? list->topLevelItem(i)->data(0, Qt::UserRole).toString() : list->topLevelItem(i)->text(column));
    return out;
}

} // namespace

class DeckListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readTag_data();
    void readTag();
    void tagFieldsAreFixedWidth();
    void addFileGoesToThePressedDeck();
    void otherTagsBeforeTheFileName();
    void addDirTakesTheFoldersMp3sOnly();
    void addDirNeverWaitsOnAFifo();
    void addDirListsInNameOrder();
    void addsOnAHungMountKeepTheWindowAnsweringAndTheirOrder();
    void aReadStuckAtExitDoesNotHoldIt();
    void bothAddsOpenInTheFolderUsedLast();
    void latin1NamesReachADeckAndSound();
    void aLongArtistEndsInAnEllipsis();
};

void DeckListTest::readTag_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("body");
    QTest::addColumn<QByteArray>("title"); // null: no tag
    QTest::addColumn<QByteArray>("artist");
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<QString>("song");
    QTest::addColumn<QString>("singer");

    // A default QByteArray is null, so rows using none write no tag and leave Mp3Tag::read to fall
    // back on the file name.
    const QByteArray none;
    QTest::newRow("artist - song") << "Band - Tune.mp3" << 500 << none << none << false << "Tune" << "Band";
    // With no blank around the dash, the expected song starts two characters past it, so
    // "Band-Tune" gives "une".
    QTest::newRow("dash without blanks") << "Band-Tune.mp3" << 500 << none << none << false << "une" << "Band";
    QTest::newRow("upper-case extension") << "Intro.MP3" << 500 << none << none << false << "Intro" << "";
    // Only the .mp3 ending, in any case, is stripped from the name; any other extension stays in
    // the song.
    QTest::newRow("other extension kept") << "Intro.wav" << 500 << none << none << false << "Intro.wav" << "";
    QTest::newRow("nothing after the dash") << "Solo-.mp3" << 500 << none << none << false << "" << "Solo";
    // The song taken from the name is cut to 30 characters, the width of a tag field.
    QTest::newRow("long name cut to 30") << "An Extremely Long Song Title Beyond Thirty.mp3" << 500 << none << none << false
                                         << "An Extremely Long Song Title B" << "";
    // The padded title is compared trimmed, and the NUL inside the artist field reads back as a
    // blank, giving "Artist X".
    QTest::newRow("tag wins over the name") << "Other - Name.mp3" << 500 << QByteArray("  Real Title ", 13)
                                            << QByteArray("Artist\0X", 8) << true << "Real Title" << "Artist X";
    // Tag bytes are read as Windows-1252, as the expected strings show for bytes that Latin-1
    // would leave as control codes.
    QTest::newRow("Windows-1252 bytes") << "x.mp3" << 500 << QByteArray("Caf\xe9 \x80", 6) << QByteArray("B\x9a", 2)
                                        << true << QString::fromUtf8("Café €") << QString::fromUtf8("Bš");
    // Fifty bytes cannot hold a 128-byte tag, so the name is used; the test body then rewrites
    // this file to begin with TAG.
    QTest::newRow("shorter than 128 bytes") << "Tiny - Bit.mp3" << 50 << none << none << false << "Bit" << "Tiny";
    // A body of -1 writes no file at all.
    QTest::newRow("missing file") << "Gone - Away.mp3" << -1 << none << none << false << "Away" << "Gone";
}

void DeckListTest::readTag()
{
    QFETCH(QString, name);
    QFETCH(int, body);
    QFETCH(QByteArray, title);
    QFETCH(QByteArray, artist);
    QFETCH(bool, tagged);
    QFETCH(QString, song);
    QFETCH(QString, singer);

    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    if (body >= 0)
        QVERIFY(writeFile(path, body, title, artist));
    if (body == 50) { // a short file that starts like a tag is still untagged
        // Opening WriteOnly truncates the 50 'x' bytes, leaving 50 bytes that start with TAG.
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("TAG" + QByteArray(47, 'y'));
    }
    Mp3Tag tag;
    // read reports whether a tag was found; untagged rows still get title and artist from the
    // name.
    QCOMPARE(Mp3Tag::read(path, tag), tagged);
    QCOMPARE(tag.title.trimmed(), song);
    QCOMPARE(tag.artist.trimmed(), singer);
    // Reading must neither create a missing file nor remove one that is there.
    QCOMPARE(QFile::exists(path), body >= 0);
}

void DeckListTest::tagFieldsAreFixedWidth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mp3"));
    QVERIFY(writeFile(path, 300, "Title", "Artist"));
    Mp3Tag tag;
    QVERIFY(Mp3Tag::read(path, tag));
    // Fields keep their full 30-character width, with the NUL padding read back as blanks, which
    // is why callers trim.
    QCOMPARE(tag.title, QStringLiteral("Title").leftJustified(30));
    QCOMPARE(tag.album, QString(30, u'A'));
    QCOMPARE(tag.year, QStringLiteral("1999"));
    // The genre comes back as its raw byte in a single character, not as a genre name.
    QCOMPARE(tag.genre, QString(QChar(17)));

    Mp3Tag untagged;
    // A bare name with no slash gives no tag and leaves both fields empty. Unlike the missing file
    // with a full path, it gets no fields from the name, although the name holds a dash.
    QVERIFY(!Mp3Tag::read(QStringLiteral("no-slash.mp3"), untagged));
    QVERIFY(untagged.title.isEmpty() && untagged.artist.isEmpty());
}

void DeckListTest::addFileGoesToThePressedDeck()
{
    DjFixture f;
    const QString tagged = f.path(QStringLiteral("Wrong - Name.mp3"));
    QVERIFY(writeFile(tagged, 200, "Right Song", "Right Artist"));
    // Queued answers: two picks of the tagged file, a cancelled dialog, then a typed path to a
    // file that does not exist.
    f.dialogs.files << tagged << tagged << QString() << f.path(QStringLiteral("typed - in.ogg"));

    QTest::mouseClick(f.button("Command46(2)"), Qt::LeftButton);
    QTest::mouseClick(f.button("Command46(2)"), Qt::LeftButton);
    // addTarget follows the deck whose add button was pressed last.
    QCOMPARE(f.desk->listCommands().addTarget(), 2);
    QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton); // cancelled
    QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
    QCOMPARE(f.desk->listCommands().addTarget(), 1);
    // The first file dialog is asked with an empty filter.
    QCOMPARE(f.dialogs.fileRequests[0].filter, QString());

    QTreeWidget *two = f.panel->trackList(2);
    QTreeWidget *one = f.panel->trackList(1);
    // Rows arrive later, hence QTRY_COMPARE. Deck 2 gets both picks of the same file, and the
    // duplicate is kept.
    QTRY_COMPARE(two->topLevelItemCount(), 2);
    QTRY_COMPARE(one->topLevelItemCount(), 1);
    QCOMPARE(rows(two, 0), QStringList({"Right Song", "Right Song"}));
    QCOMPARE(rows(two, 1), QStringList({"Right Artist", "Right Artist"}));
    QCOMPARE(rows(two, -1), QStringList({tagged, tagged}));
    // The missing .ogg is listed from its name: "typed" before the dash becomes the artist, and
    // "in.ogg" keeps its extension.
    QCOMPARE(rows(one, 0), QStringList{"in.ogg"});
    QCOMPARE(rows(one, 1), QStringList{"typed"});
    QCOMPARE(one->headerItem()->text(0), QStringLiteral("Song"));
    QCOMPARE(one->headerItem()->text(1), QStringLiteral("Artist"));
    // Adding the row must not create the file.
    QVERIFY(!QFile::exists(f.path(QStringLiteral("typed - in.ogg"))));
}

void DeckListTest::otherTagsBeforeTheFileName()
{
    DjFixture f;
    QTemporaryDir music;
    const QList<TaggedFiles::Case> cases = TaggedFiles::write(music.path());
    QVERIFY(!cases.isEmpty());
    // One file-dialog answer per case, taken in order by the clicks below, so row i matches
    // cases[i].
    for (const TaggedFiles::Case &c : cases)
        f.dialogs.files << music.filePath(c.name);
    for (qsizetype i = 0; i < cases.size(); ++i)
        QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
    QTreeWidget *list = f.panel->trackList(1);
    QTRY_COMPARE(list->topLevelItemCount(), int(cases.size()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        QCOMPARE(row->data(0, Qt::UserRole).toString(), music.filePath(cases[i].name));
        // Song and artist are joined with a bar and compared as one string per row.
        QCOMPARE(row->text(0) + u'|' + row->text(1), cases[i].deckSong + u'|' + cases[i].deckArtist);
    }
}

void DeckListTest::addDirTakesTheFoldersMp3sOnly()
{
    DjFixture f;
    QTemporaryDir music;
    QDir dir(music.path());
    // Among these names only a.mp3 and B.MP3 are expected: the .wav, the hidden file and the
    // .mp3.txt are left out.
    for (const char *name : {"a.mp3", "B.MP3", "c.wav", ".hidden.mp3", "d.mp3.txt"})
        QVERIFY(writeFile(dir.filePath(QString::fromLatin1(name)), 200));
    QVERIFY(dir.mkpath(QStringLiteral("sub")));
    // A file inside a subfolder is not taken.
    QVERIFY(writeFile(dir.filePath(QStringLiteral("sub/inner.mp3")), 200));
    // A folder whose name ends in .mp3 is still listed, as the expected rows show.
    QVERIFY(dir.mkpath(QStringLiteral("folder.mp3")));

    f.dialogs.folders << QString() << music.path();
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton); // cancelled
    // Checked at once rather than with QTRY, since a cancelled pick queues nothing.
    QCOMPARE(f.panel->trackList(1)->topLevelItemCount(), 0);
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
    const QString base = music.path() + u'/';
    // Expected order is by name with case ignored: a, B, folder.mp3.
    QTRY_COMPARE(rows(f.panel->trackList(1), -1), QStringList({base + "a.mp3", base + "B.MP3", base + "folder.mp3"}));
    QVERIFY(f.panel->trackList(2)->topLevelItemCount() == 0);
}

// A FIFO opened for reading waits for a writer: one named like an MP3, or a link to one,
// must not hold the window. Such an entry is listed by its name, as an unreadable file is.
void DeckListTest::addDirNeverWaitsOnAFifo()
{
    DjFixture f;
    QTemporaryDir music;
    QDir dir(music.path());
    QVERIFY(writeFile(dir.filePath(QStringLiteral("a.mp3")), 200, "Real Song", "Real Band"));
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("Pipe - Dream.mp3")));
    // mkfifo returns 0 on success; the FIFO carries an artist - song style name.
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    // A link named like an MP3 and another named cover.jpg both point at the FIFO.
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Pipe - Dream.mp3")), dir.filePath(QStringLiteral("Link - Dream.mp3"))));
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Pipe - Dream.mp3")), dir.filePath(QStringLiteral("cover.jpg"))));

    f.dialogs.folders << music.path();
    {
        // The watchdog spans only the click, so the click itself must return while the FIFO has no
        // writer.
        UiWatchdog watchdog(15, "a deck's Add Dir over a folder holding a FIFO");
        QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
    }
    QTreeWidget *list = f.panel->trackList(1);
    QTRY_COMPARE(list->topLevelItemCount(), 1);
    const QStringList paths = rows(list, -1);
    // The tagged file is found by its path, wherever it sorts.
    const qsizetype tagged = paths.indexOf(dir.filePath(QStringLiteral("a.mp3")));
    QVERIFY(tagged >= 0);
    QCOMPARE(list->topLevelItem(int(tagged))->text(0), QStringLiteral("Real Song"));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // Every other row must take its song and artist from the FIFO's or the link's name, split
        // at the dash.
        if (i != tagged) {
            QCOMPARE(list->topLevelItem(i)->text(0), QStringLiteral("Dream"));
            QVERIFY(list->topLevelItem(i)->text(1) == QStringLiteral("Pipe") || list->topLevelItem(i)->text(1) == QStringLiteral("Link"));
        }
    }
}

// Not the file system's own order (a hash on ext4): by name, numbers by their value.
void DeckListTest::addDirListsInNameOrder()
{
    DjFixture f;
    QTemporaryDir music;
    // Five names that mix digit counts and letter case.
    for (const char *name : {"10.mp3", "2.mp3", "1.mp3", "Track 03.mp3", "track 1.mp3"})
        QVERIFY(writeFile(QDir(music.path()).filePath(QString::fromLatin1(name)), 200));
    f.dialogs.folders << music.path();
    QTest::mouseClick(f.button("Command45(2)"), Qt::LeftButton);
    // Numbers sort by value (2 before 10) and case is ignored. So "track 1" comes before "Track
    // 03", because 1 < 3.
    QTRY_COMPARE(rows(f.panel->trackList(2), 0), QStringList({"1", "2", "10", "track 1", "Track 03"}));
}

// A folder on a network mount that stopped answering: the window goes on, and the rows come
// in when the reads end, in the order the adds were asked.
void DeckListTest::addsOnAHungMountKeepTheWindowAnsweringAndTheirOrder()
{
    DjFixture f;
    QTemporaryDir music;
    QDir dir(music.path());
    for (const char *name : {"10.mp3", "2.mp3", "1.mp3"})
        QVERIFY(writeFile(dir.filePath(QString::fromLatin1(name)), 200));
    const QString single = f.path(QStringLiteral("Band - Single.mp3"));
    QVERIFY(writeFile(single, 200, "Tagged Single", "Tagged Band"));
    f.dialogs.folders << music.path();
    f.dialogs.files << single;
    QTreeWidget *list = f.panel->trackList(1);
    {
        // Reads stall for as long as hung lives, until release is called.
        StalledReads hung;
        UiWatchdog watchdog(15, "a deck's adds over a hung mount");
        QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
        QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
        QTRY_COMPARE(hung.stuck(), 1); // the second waits behind the first
        // The event loop must keep running, with more than 10 heartbeats, while the read is stuck.
        QVERIFY(heartbeatsDuring(100) > 10);
        // No partial rows appear while the folder read hangs.
        QCOMPARE(list->topLevelItemCount(), 0);
        hung.release();
        QTRY_COMPARE(list->topLevelItemCount(), 4);
    }
    // The folder's files come first, in name order, and the single file comes after them. This
    // matches the order of the clicks, even though the file's read was queued behind the folder's.
    QCOMPARE(rows(list, 0), QStringList({"1", "2", "10", "Tagged Single"}));
    // Untagged names without a dash leave the artist empty.
    QCOMPARE(rows(list, 1), QStringList({"", "", "", "Tagged Band"}));
    QCOMPARE(f.panel->trackList(2)->topLevelItemCount(), 0);
}

// The program ends with a read still stuck: the window goes without waiting for it, and
// the read's late result reaches nothing (ASan would see it touch what was freed).
void DeckListTest::aReadStuckAtExitDoesNotHoldIt()
{
    // Created before the fixture, so the stall outlives the window.
    StalledReads hung;
    {
        DjFixture f;
        QTemporaryDir music;
        QVERIFY(writeFile(QDir(music.path()).filePath(QStringLiteral("a.mp3")), 200));
        f.dialogs.folders << music.path();
        QTest::mouseClick(f.button("Command45(2)"), Qt::LeftButton);
        QTRY_COMPARE(hung.stuck(), 1);
        UiWatchdog watchdog(15, "closing the window with a read stuck on a hung mount");
        // Resetting timers and dashboard tears the desk down while the read is still stuck, all
        // within the watchdog's reach.
        f.timers.reset();
        f.dashboard.reset();
    }
    hung.release();
    QTest::qWait(100); // the reader wakes and finds no one to hand its rows to
}

void DeckListTest::bothAddsOpenInTheFolderUsedLast()
{
    DjFixture f;
    QTemporaryDir music;
    const QString song = music.filePath(QStringLiteral("Band - Tune.mp3"));
    QVERIFY(writeFile(song, 200));
    // Trace: the first file dialog opens with no folder and picks song, so music becomes the
    // remembered folder. Deck 2's file dialog starts there and is cancelled. The first folder
    // dialog also starts in music and picks home, and the second starts in home and is cancelled.
    f.dialogs.files << song << QString();
    f.dialogs.folders << f.home.path() << QString();
    QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
    QTest::mouseClick(f.button("Command46(2)"), Qt::LeftButton); // cancelled: remembers nothing
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
    QCOMPARE(f.dialogs.fileRequests.size(), 2);
    QCOMPARE(f.dialogs.fileRequests[0].folder, QString());
    QCOMPARE(f.dialogs.fileRequests[1].folder, music.path());
    // File and folder dialogs share one remembered folder, and a cancel leaves it unchanged.
    QCOMPARE(f.dialogs.folderStarts, QStringList({music.path(), f.home.path()}));
}

// A Latin-1 name, as an old disk holds them: listed by "Add Dir" and "Add file", shown as
// well as it can be read, played byte for byte.
void DeckListTest::latin1NamesReachADeckAndSound()
{
    TestPlatform tp;
    QTemporaryDir music;
    // The name is built from raw bytes, so the file system holds it in Latin-1 rather than UTF-8.
    const QByteArray name = QFile::encodeName(music.path()) + "/Caf\xe9 Band - Ol\xe9 Song.mp3";
    const QString wav = music.filePath(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(wav, 20));
    // Renaming the WAV gives it the Latin-1 name; its .mp3 ending is only a name.
    QCOMPARE(::rename(QFile::encodeName(wav).constData(), name.constData()), 0);
    const QString raw = tp.path(QStringLiteral("played.raw"));
    // Playback goes into a capture file, written as fast as possible, which is read back below.
    qputenv("VANTREL_AUDIO_SINK", TestMedia::captureSink(raw, TestMedia::Pace::AsFastAsPossible).toUtf8());
    Form1 form(tp.take());
    form.show();
    DjDesk &desk = form.djDesk();
    // A false result from start is taken as the engine running.
    QVERIFY(!desk.engine().start());
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42")), Qt::LeftButton);
    tp.dialogs->folders << music.path();
    // FileNames::decode turns the raw bytes into the QString a file dialog would return for them.
    tp.dialogs->files << FileNames::decode(name);
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Cmd46(1)")), Qt::LeftButton);
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command46(2)")), Qt::LeftButton);

    // Deck 1 got the folder through Cmd46(1) and deck 2 got the file through Command46(2); both
    // must show the same row.
    for (int deck = 1; deck <= 2; ++deck) {
        QTreeWidget *list = desk.panel()->trackList(deck);
        QTRY_COMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(rows(list, 0), QStringList{QStringLiteral("Olé Song")});
        QCOMPARE(rows(list, 1), QStringList{QStringLiteral("Café Band")});
        // The stored path encodes back to the exact bytes on disk, so the file can still be
        // opened.
        QCOMPARE(FileNames::encode(rows(list, -1).value(0)), name);
        // The tooltip shows the path as read through Latin-1.
        QCOMPARE(list->topLevelItem(0)->toolTip(0), QString::fromUtf8(music.path().toUtf8() + "/Café Band - Olé Song.mp3"));
    }
    QTreeWidget *list = desk.panel()->trackList(1);
    const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(desk.engine().channel(1).state, DeckState::Playing);
    // Playing must yield over a second of captured sound with a peak above 8000.
    QVERIFY(waitFor([&] { return TestMedia::readCapture(raw).seconds() > 1; }));
    QVERIFY(TestMedia::readCapture(raw).peak() > 8000);
    QCOMPARE(NamedWidgets::find<QLabel>(&form, QStringLiteral("LArtist(1)"))->text(), QStringLiteral("Artist: Café Band"));
    desk.engine().release();
    ::unlink(name.constData()); // a name the temporary folder's clean-up cannot spell
}

void DeckListTest::aLongArtistEndsInAnEllipsis()
{
    DjFixture f;
    const QString artist(30, u'W');
    // The file name gives a 30-character artist of W's, too wide for the label.
    f.addTracks(1, {{artist + QStringLiteral(" - Song"), 60}});
    f.doubleClickRow(1, 0);
    auto *label = f.panel->findChild<ElidedLabel *>(QStringLiteral("LArtist(1)"));
    QCOMPARE(label->text(), QStringLiteral("Artist: ") + artist);
    // shownText is what is drawn, while text keeps the whole string.
    const QString shown = label->shownText();
    QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
    // The elided text must fit inside the label's contents rect.
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= label->contentsRect().width());
    QCOMPARE(label->toolTip(), label->text());
}

QTEST_MAIN(DeckListTest)
#include "decklisttest.moc"
