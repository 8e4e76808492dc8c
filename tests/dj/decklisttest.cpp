#include "dj/decklistcommands.h"
#include "dj/mp3tag.h"
#include "djfixture.h"
#include "taggedfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

// A file of `body` bytes followed, when `title` is given, by an ID3v1 block.
bool writeFile(const QString &path, int body, const QByteArray &title = {}, const QByteArray &artist = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(QByteArray(body, 'x'));
    if (!title.isNull()) {
        QByteArray block("TAG");
        block += title.leftJustified(30, '\0', true) + artist.leftJustified(30, '\0', true);
        block += QByteArray(30, 'A') + "1999" + QByteArray(30, 'C') + char(17);
        f.write(block);
    }
    return true;
}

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

    const QByteArray none;
    QTest::newRow("artist - song") << "Band - Tune.mp3" << 500 << none << none << false << "Tune" << "Band";
    QTest::newRow("dash without blanks") << "Band-Tune.mp3" << 500 << none << none << false << "une" << "Band";
    QTest::newRow("upper-case extension") << "Intro.MP3" << 500 << none << none << false << "Intro" << "";
    QTest::newRow("other extension kept") << "Intro.wav" << 500 << none << none << false << "Intro.wav" << "";
    QTest::newRow("nothing after the dash") << "Solo-.mp3" << 500 << none << none << false << "" << "Solo";
    QTest::newRow("long name cut to 30") << "An Extremely Long Song Title Beyond Thirty.mp3" << 500 << none << none << false
                                         << "An Extremely Long Song Title B" << "";
    QTest::newRow("tag wins over the name") << "Other - Name.mp3" << 500 << QByteArray("  Real Title ", 13)
                                            << QByteArray("Artist\0X", 8) << true << "Real Title" << "Artist X";
    QTest::newRow("Windows-1252 bytes") << "x.mp3" << 500 << QByteArray("Caf\xe9 \x80", 6) << QByteArray("B\x9a", 2)
                                        << true << QString::fromUtf8("Café €") << QString::fromUtf8("Bš");
    QTest::newRow("shorter than 128 bytes") << "Tiny - Bit.mp3" << 50 << none << none << false << "Bit" << "Tiny";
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
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("TAG" + QByteArray(47, 'y'));
    }
    Mp3Tag tag;
    QCOMPARE(Mp3Tag::read(path, tag), tagged);
    QCOMPARE(tag.title.trimmed(), song);
    QCOMPARE(tag.artist.trimmed(), singer);
    QCOMPARE(QFile::exists(path), body >= 0);
}

void DeckListTest::tagFieldsAreFixedWidth()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mp3"));
    QVERIFY(writeFile(path, 300, "Title", "Artist"));
    Mp3Tag tag;
    QVERIFY(Mp3Tag::read(path, tag));
    QCOMPARE(tag.title, QStringLiteral("Title").leftJustified(30));
    QCOMPARE(tag.album, QString(30, u'A'));
    QCOMPARE(tag.year, QStringLiteral("1999"));
    QCOMPARE(tag.genre, QString(QChar(17)));

    Mp3Tag untagged;
    QVERIFY(!Mp3Tag::read(QStringLiteral("no-slash.mp3"), untagged));
    QVERIFY(untagged.title.isEmpty() && untagged.artist.isEmpty());
}

void DeckListTest::addFileGoesToThePressedDeck()
{
    DjFixture f;
    const QString tagged = f.tp.path(QStringLiteral("Wrong - Name.mp3"));
    QVERIFY(writeFile(tagged, 200, "Right Song", "Right Artist"));
    f.tp.dialogs->files << tagged << tagged << QString() << f.tp.path(QStringLiteral("typed - in.ogg"));

    QTest::mouseClick(f.button("Command46(2)"), Qt::LeftButton);
    QTest::mouseClick(f.button("Command46(2)"), Qt::LeftButton);
    QCOMPARE(f.desk->listCommands().addTarget(), 2);
    QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton); // cancelled
    QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
    QCOMPARE(f.desk->listCommands().addTarget(), 1);
    QCOMPARE(f.tp.dialogs->fileRequests[0].filter, QString());

    QTreeWidget *two = f.panel->trackList(2);
    QCOMPARE(rows(two, 0), QStringList({"Right Song", "Right Song"}));
    QCOMPARE(rows(two, 1), QStringList({"Right Artist", "Right Artist"}));
    QCOMPARE(rows(two, -1), QStringList({tagged, tagged}));
    QTreeWidget *one = f.panel->trackList(1);
    QCOMPARE(rows(one, 0), QStringList{"in.ogg"});
    QCOMPARE(rows(one, 1), QStringList{"typed"});
    QCOMPARE(one->headerItem()->text(0), QStringLiteral("Song"));
    QCOMPARE(one->headerItem()->text(1), QStringLiteral("Artist"));
    QVERIFY(!QFile::exists(f.tp.path(QStringLiteral("typed - in.ogg"))));
}

void DeckListTest::otherTagsBeforeTheFileName()
{
    DjFixture f;
    QTemporaryDir music;
    const QList<TaggedFiles::Case> cases = TaggedFiles::write(music.path());
    QVERIFY(!cases.isEmpty());
    for (const TaggedFiles::Case &c : cases)
        f.tp.dialogs->files << music.filePath(c.name);
    for (qsizetype i = 0; i < cases.size(); ++i)
        QTest::mouseClick(f.button("Cmd45(1)"), Qt::LeftButton);
    QTreeWidget *list = f.panel->trackList(1);
    QTRY_COMPARE(list->topLevelItemCount(), int(cases.size()));
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *row = list->topLevelItem(i);
        QCOMPARE(row->data(0, Qt::UserRole).toString(), music.filePath(cases[i].name));
        QCOMPARE(row->text(0) + u'|' + row->text(1), cases[i].deckSong + u'|' + cases[i].deckArtist);
    }
}

void DeckListTest::addDirTakesTheFoldersMp3sOnly()
{
    DjFixture f;
    QTemporaryDir music;
    QDir dir(music.path());
    for (const char *name : {"a.mp3", "B.MP3", "c.wav", ".hidden.mp3", "d.mp3.txt"})
        QVERIFY(writeFile(dir.filePath(QString::fromLatin1(name)), 200));
    QVERIFY(dir.mkpath(QStringLiteral("sub")));
    QVERIFY(writeFile(dir.filePath(QStringLiteral("sub/inner.mp3")), 200));
    QVERIFY(dir.mkpath(QStringLiteral("folder.mp3")));

    f.tp.dialogs->folders << QString() << music.path();
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton); // cancelled
    QCOMPARE(f.panel->trackList(1)->topLevelItemCount(), 0);
    QTest::mouseClick(f.button("Cmd46(1)"), Qt::LeftButton);
    QStringList added = rows(f.panel->trackList(1), -1);
    added.sort();
    const QString base = music.path() + u'/';
    QCOMPARE(added, QStringList({base + "B.MP3", base + "a.mp3", base + "folder.mp3"}));
    QVERIFY(f.panel->trackList(2)->topLevelItemCount() == 0);
}

QTEST_MAIN(DeckListTest)
#include "decklisttest.moc"
