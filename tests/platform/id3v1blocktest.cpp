/*
 * Checks Id3v1Block::parse on a 128-byte ID3v1 tail: fields come back as raw bytes with their
 * padding kept, and inputs of the wrong size, with a lower-case marker or empty are refused. It
 * also checks windows1252ToString on bytes beyond ASCII and on an embedded NUL.
 */
#include "platform/id3v1block.h"

#include <QtTest>

class Id3v1BlockTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parsesTheFixedFields()
    {
        QByteArray tail = "TAG";
        tail += QByteArray("Title").leftJustified(30, '\0');
        tail += QByteArray("Artist").leftJustified(30, ' ');
        tail += QByteArray("Album").leftJustified(30, '\0');
        tail += "1985";
        tail += QByteArray("Comment").leftJustified(30, '\0');
        tail += char(17);
        // 3 marker bytes, three 30-byte fields, 4 year bytes, a 30-byte comment and 1 genre byte
        // make exactly 128.
        QCOMPARE(tail.size(), 128);
        const auto block = Id3v1Block::parse(tail);
        QVERIFY(block);
        QCOMPARE(block->title, QByteArray("Title").leftJustified(30, '\0'));
        QCOMPARE(block->artist, QByteArray("Artist").leftJustified(30, ' '));
        QCOMPARE(block->year, QByteArray("1985"));
        QCOMPARE(block->comment.left(7), QByteArray("Comment"));
        QCOMPARE(block->genre, quint8(17));
    }

    void refusesWhatIsNotATag_data()
    {
        QTest::addColumn<QByteArray>("tail");
        // One byte short or one too many is refused just like a wrong marker or no bytes at all.
        QTest::newRow("short") << QByteArray("TAG").leftJustified(127, 'x');
        QTest::newRow("long") << QByteArray("TAG").leftJustified(129, 'x');
        QTest::newRow("lower case") << QByteArray("tag").leftJustified(128, 'x');
        QTest::newRow("empty") << QByteArray();
    }
    void refusesWhatIsNotATag()
    {
        QFETCH(QByteArray, tail);
        QVERIFY(!Id3v1Block::parse(tail));
    }

    void decodesWindows1252()
    {
        // 0x80 and 0x96 become the euro sign and en dash, while 0x81 comes through as U+0081.
        QCOMPARE(windows1252ToString(QByteArray("Caf\xe9 \x80\x96\x81", 8)),
                 QString::fromUtf16(u"Caf\u00e9 \u20ac\u2013\u0081"));
        // The NUL does not end the text: all 3 bytes give 3 characters.
        QCOMPARE(windows1252ToString(QByteArray("a\0b", 3)).size(), 3);
    }
};

QTEST_APPLESS_MAIN(Id3v1BlockTest)
#include "id3v1blocktest.moc"
