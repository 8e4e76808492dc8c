/*
 * Tests FileTags::read and readOpen on files that TaggedFiles::write puts in a temporary
 * directory. Title and artist, Unicode included, come back for a tagged file, and the listed
 * untagged, blank, malformed or missing names give nothing. A FIFO or a directory is refused
 * quickly instead of blocking. readOpen must leave the caller's descriptor open and at its offset.
 */
#include "platform/filetags.h"
#include "taggedfiles.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

class FileTagsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsWhatTheTaggerWrote();
    void refusesWhatIsNotARegularFile();
    void leavesTheCallersDescriptorAsItWas();
};

void FileTagsTest::readsWhatTheTaggerWrote()
{
    QTemporaryDir dir;
    QVERIFY(!TaggedFiles::write(dir.path()).isEmpty());
    const std::optional<FileTags> two = FileTags::read(dir.filePath(QStringLiteral("Two - Names.mp3")));
    QVERIFY(two);
    QCOMPARE(two->title, QString::fromUtf8("Zwölf Töne ♫"));
    QCOMPARE(two->artist, QString::fromUtf8("Ünïcode Band"));
    // Each name is also the failure message, so the entry that wrongly yields tags names itself.
    for (const char *none : {"Plain - Untagged.mp3", "Blank - Tags.mp3", "Garbage - Header.mp3", "Dry - Run.flac", "gone.mp3"})
        QVERIFY2(!FileTags::read(dir.filePath(QString::fromLatin1(none))), none);
}

void FileTagsTest::refusesWhatIsNotARegularFile()
{
    QTemporaryDir dir;
    // A FIFO nobody writes to: opening it for reading the usual way would wait for ever.
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.mp3")));
    QCOMPARE(mkfifo(fifo.constData(), 0600), 0);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(!FileTags::read(QString::fromLocal8Bit(fifo)));
    QVERIFY(!FileTags::read(dir.path()));
    // A blocking open of a FIFO with no writer would hang, so both refusals together must finish
    // within two seconds.
    QVERIFY(clock.elapsed() < 2000);
}

void FileTagsTest::leavesTheCallersDescriptorAsItWas()
{
    QTemporaryDir dir;
    QVERIFY(!TaggedFiles::write(dir.path()).isEmpty());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("vorbis.ogg")));
    const int fd = open(path.constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // The offset is moved to 7 first. Finding it still at 7 afterwards shows readOpen did not
    // leave the shared offset moved, and reading one byte shows the descriptor was not closed.
    QCOMPARE(lseek(fd, 7, SEEK_SET), off_t(7));
    const std::optional<FileTags> tags = FileTags::readOpen(fd, QStringLiteral("vorbis.ogg"));
    QVERIFY(tags);
    QCOMPARE(tags->title, QStringLiteral("Ogg Title"));
    QCOMPARE(lseek(fd, 0, SEEK_CUR), off_t(7));
    char byte = 0;
    QCOMPARE(read(fd, &byte, 1), ssize_t(1)); // still open
    close(fd);
}

QTEST_MAIN(FileTagsTest)
#include "filetagstest.moc"
