#include "fakeplayer.h"
#include "jukebox/albumart.h"
#include "jukebox/albumartview.h"
#include "jukebox/threadedpicturedecoder.h"
#include "platform/qttimerrunner.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "support/stalledreads.h"
#include "support/uiwatchdog.h"

#include <QDir>
#include <QFile>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QTest>
#include <sys/resource.h>
#include <sys/stat.h>
#include <utime.h>

namespace {

const QColor kRed(220, 0, 0), kBlue(0, 0, 220), kGreen(0, 200, 0), kWhite(255, 255, 255);

class FakeView : public AlbumArtView
{
public:
    bool shown = true; // the frame is visible when the window is created
    QSize size{40, 30};
    QImage picture;
    QString fileName;
    QString countText;
    QStringList counts; // every count shown, in order
    int pictures = 0; // pictures shown

    bool isFrameShown() const override { return shown; }
    void setFrameShown(bool s) override { shown = s; }
    QSize pictureSize() const override { return size; }
    void showPicture(const QImage &p, const QString &name) override
    {
        picture = p;
        fileName = name;
        ++pictures;
    }
    void showCount(int count) override
    {
        countText = QString::number(count);
        counts << countText;
    }
};

bool writeJpeg(const QString &path, const QColor &colour, const QSize &size = {64, 48})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPG");
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Sets a folder's modification time to a fixed moment long ago.
bool setFolderTime(const QString &folder, time_t when)
{
    const utimbuf times{when, when};
    return ::utime(QFile::encodeName(folder).constData(), &times) == 0;
}

// The colour in the middle of a picture, to tell the test pictures apart after JPEG.
QColor centre(const QImage &image) { return image.pixelColor(image.width() / 2, image.height() / 2); }

bool near(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 40 && qAbs(a.green() - b.green()) < 40 && qAbs(a.blue() - b.blue()) < 40;
}

// A small progressive JPEG whose frame header then claims `claimed` pixels: the decoder
// sizes its coefficient buffers by the header, not by the few bytes that follow.
QByteArray lyingProgressiveJpeg(const QSize &claimed)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(kGreen);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setProgressiveScanWrite(true);
    if (!writer.write(image))
        return {};
    QByteArray bytes = buffer.data();
    const qsizetype sof = bytes.indexOf("\xFF\xC2"); // start of a progressive frame
    if (sof < 0)
        return {};
    bytes[sof + 5] = char(claimed.height() >> 8);
    bytes[sof + 6] = char(claimed.height() & 0xFF);
    bytes[sof + 7] = char(claimed.width() >> 8);
    bytes[sof + 8] = char(claimed.width() & 0xFF);
    return bytes;
}

// The most memory this process has held at once, in MiB.
long peakMiB()
{
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Counts the queued calls the UI thread is woken for while it lives.
struct HandOverCounter : QObject
{
    HandOverCounter() { QCoreApplication::instance()->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::MetaCall;
        return false;
    }
    int count = 0;
};

// The slideshow on the main window's three timers and the virtual clock.
struct Slideshow
{
    QTemporaryDir root;
    VirtualTimerRunner runner;
    TimerTable timers{runner};
    FakePlayer media;
    FakeView view;
    AlbumArt art{media, view};

    Slideshow()
    {
        const TimerTable::Handle timer17 = timers.add(QStringLiteral("Timer17"), 20000, true);
        const TimerTable::Handle timer18 = timers.add(QStringLiteral("Timer18"), 10000, true);
        timers.add(QStringLiteral("Timer60"), 1000, true, [this] { art.scan(); });
        art.attachTimers(timers, timer17, timer18);
    }
    QString folder(const QString &name)
    {
        QDir(root.path()).mkpath(name);
        return root.filePath(name);
    }
    void play(const QString &folder) { media.setUrl(folder + QStringLiteral("/song.mp3")); }
    void runTo(std::int64_t ms) { runner.advance(ms - runner.now()); }
    QColor shownColour() const { return centre(view.picture); }
};

} // namespace

class AlbumArtTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void picturesAlternateInNameOrderIgnoringCase();
    void folderWithoutPicturesHidesTheFrameAtTheNextHideTick();
    void nothingLoadedOrVanishedFolderKeepsTheCount();
    void anotherFolderStartsFromItsFirstPicture();
    void unreadablePictureKeepsThePreviousOne();
    void unchangedFolderIsNotReadAgainButChangesShowWithinASecond();
    void disabledPlayerShowsTheFrameOnlyOnAPictureChange();
    void hugePictureIsDecodedAtTheBoxSize();
    void threadedDecoderAnswersTheNewestRequestOnly();
    void fifoNamedLikeAPictureIsRefusedAtOnce();
    void pictureClaimingAHugeSizeIsRefused();
    void folderOnAHungMountIsLookedAtOffTheUiThread();
    void onlyALookThatChangedSomethingEndsRests();
};

void AlbumArtTest::picturesAlternateInNameOrderIgnoringCase()
{
    Slideshow s;
    const QString folder = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(folder + QStringLiteral("/front.jpg"), kRed));
    QVERIFY(writeJpeg(folder + QStringLiteral("/back.JPG"), kBlue));
    QVERIFY(writeJpeg(folder + QStringLiteral("/cover.jpeg"), kGreen)); // not "*.jpg"
    QVERIFY(writeBytes(folder + QStringLiteral("/notes.txt"), "liner notes"));
    QVERIFY(writeJpeg(folder + QStringLiteral("/.hidden.jpg"), kGreen));
    QDir(folder).mkdir(QStringLiteral("scans.jpg")); // a folder, not a picture
    s.play(folder);

    s.runTo(999);
    QVERIFY(s.view.picture.isNull());

    // The first at the scan that finds the folder, then one every ten seconds from there.
    const struct
    {
        int at;
        const char *name;
        QColor colour;
    } expected[] = {{1000, "back.JPG", kBlue}, {11000, "front.jpg", kRed}, {21000, "back.JPG", kBlue},
                    {31000, "front.jpg", kRed}};
    for (const auto &e : expected) {
        s.runTo(e.at - 1);
        QVERIFY(e.at == 1000 ? s.view.picture.isNull() : !near(s.shownColour(), e.colour));
        s.runTo(e.at);
        QCOMPARE(s.art.pictureCount(), 2);
        QCOMPARE(s.view.countText, QStringLiteral("2"));
        QCOMPARE(s.view.fileName, QString::fromLatin1(e.name));
        QVERIFY2(near(s.shownColour(), e.colour), e.name);
        QCOMPARE(s.view.picture.size(), s.view.size);
        QVERIFY(s.view.shown);
    }
    QCOMPARE(s.art.picture(), s.view.picture);
}

void AlbumArtTest::folderWithoutPicturesHidesTheFrameAtTheNextHideTick()
{
    Slideshow s;
    const QString album = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(album + QStringLiteral("/a.jpg"), kRed));
    const QString bare = s.folder(QStringLiteral("bare"));
    s.play(album);
    s.runTo(10000);
    QVERIFY(near(s.shownColour(), kRed));

    s.play(bare);
    s.runTo(11000);
    QCOMPARE(s.art.pictureCount(), 0);
    QCOMPARE(s.view.countText, QStringLiteral("0"));
    QVERIFY(s.view.picture.isNull()); // the default record, not the last album's cover
    QVERIFY(s.view.shown); // until the hide timer comes round
    s.runTo(19999);
    QVERIFY(s.view.shown);
    s.runTo(20000);
    QVERIFY(!s.view.shown);
    s.runTo(45000);
    QVERIFY(!s.view.shown);
    QCOMPARE(s.view.pictures, 2);
}

void AlbumArtTest::nothingLoadedOrVanishedFolderKeepsTheCount()
{
    Slideshow s;
    const QString album = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(album + QStringLiteral("/a.jpg"), kRed));
    QVERIFY(writeJpeg(album + QStringLiteral("/b.jpg"), kBlue));
    s.play(album);
    s.runTo(1000);
    QCOMPARE(s.art.pictureCount(), 2);

    s.media.setUrl(QString());
    s.runTo(5000);
    QCOMPARE(s.art.pictureCount(), 2);
    QCOMPARE(s.view.countText, QStringLiteral("2"));

    // A file name without any folder is not looked up in the working folder either.
    s.media.setUrl(QStringLiteral("song.mp3"));
    s.runTo(10000);
    QCOMPARE(s.art.pictureCount(), 2);
    QCOMPARE(s.view.pictures, 1); // a.jpg, at the first scan

    const QString gone = s.folder(QStringLiteral("gone"));
    QVERIFY(writeJpeg(gone + QStringLiteral("/x.jpg"), kGreen));
    s.play(gone);
    s.runTo(11000);
    QCOMPARE(s.art.pictureCount(), 1);
    QVERIFY(near(s.shownColour(), kGreen));
    const int shown = s.view.pictures;
    QVERIFY(QDir(gone).removeRecursively());
    s.runTo(15000);
    QCOMPARE(s.art.pictureCount(), 1);
    s.runTo(25000); // the picture cannot be read any more: nothing changes, nothing breaks
    QVERIFY(near(s.shownColour(), kGreen));
    QCOMPARE(s.view.pictures, shown);
}

void AlbumArtTest::anotherFolderStartsFromItsFirstPicture()
{
    Slideshow s;
    const QString first = s.folder(QStringLiteral("first"));
    for (const char *name : {"a.jpg", "b.jpg", "c.jpg"})
        QVERIFY(writeJpeg(first + u'/' + QString::fromLatin1(name), kRed));
    const QString second = s.folder(QStringLiteral("second"));
    QVERIFY(writeJpeg(second + QStringLiteral("/Z.jpg"), kBlue));
    QVERIFY(writeJpeg(second + QStringLiteral("/y.jpg"), kGreen)); // before Z, letter case ignored
    s.play(first);
    s.runTo(11000);
    QCOMPARE(s.view.fileName, QStringLiteral("b.jpg"));

    s.play(second);
    s.runTo(11999);
    QCOMPARE(s.view.fileName, QStringLiteral("b.jpg"));
    s.runTo(12000); // the scan that finds the other folder shows its first picture
    QCOMPARE(s.art.pictureCount(), 2);
    QCOMPARE(s.view.fileName, QStringLiteral("y.jpg"));
    QVERIFY(near(s.shownColour(), kGreen));
    s.runTo(21999); // a whole ten seconds, and the frame never blinks off meanwhile
    QCOMPARE(s.view.fileName, QStringLiteral("y.jpg"));
    for (int at = 22000; at <= 60000; at += 100) {
        s.runTo(at);
        QVERIFY2(s.view.shown, qPrintable(QString::number(at)));
    }
    QCOMPARE(s.view.fileName, QStringLiteral("y.jpg")); // 22 s Z, 32 s y, 42 s Z, 52 s y
}

void AlbumArtTest::unreadablePictureKeepsThePreviousOne()
{
    Slideshow s;
    const QString album = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(album + QStringLiteral("/a.jpg"), kRed));
    QVERIFY(writeBytes(album + QStringLiteral("/b.jpg"), QByteArray("not a picture at all", 20)));
    QVERIFY(writeBytes(album + QStringLiteral("/c.jpg"), QByteArray()));
    s.play(album);
    s.runTo(10000);
    QCOMPARE(s.view.fileName, QStringLiteral("a.jpg"));
    s.runTo(30000); // b.jpg, then c.jpg
    QCOMPARE(s.view.fileName, QStringLiteral("a.jpg"));
    QCOMPARE(s.view.pictures, 1);
    QVERIFY(near(s.shownColour(), kRed));
    QVERIFY(s.view.shown);
    s.runTo(40000); // round again to the first
    QCOMPARE(s.view.pictures, 2);
}

void AlbumArtTest::unchangedFolderIsNotReadAgainButChangesShowWithinASecond()
{
    Slideshow s;
    const QString album = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(album + QStringLiteral("/a.jpg"), kRed));
    QVERIFY(writeJpeg(album + QStringLiteral("/c.jpg"), kBlue));
    const time_t longAgo = 1000000000;
    QVERIFY(setFolderTime(album, longAgo));
    s.play(album);
    s.runTo(5000);
    QCOMPARE(s.art.pictureCount(), 2);
    QCOMPARE(s.view.fileName, QStringLiteral("a.jpg"));

    // A picture slipped in with the folder's time put back is not seen: the folder was
    // not listed again.
    QVERIFY(writeJpeg(album + QStringLiteral("/b.jpg"), kGreen));
    QVERIFY(setFolderTime(album, longAgo));
    s.runTo(6000);
    QCOMPARE(s.art.pictureCount(), 2);

    // Any change of the folder's time is seen at the next scan; the picture on show stays
    // the current one, so the next tick moves on to the one after it.
    QVERIFY(setFolderTime(album, longAgo + 60));
    s.runTo(7000);
    QCOMPARE(s.art.pictureCount(), 3);
    QCOMPARE(s.view.countText, QStringLiteral("3"));
    s.runTo(11000);
    QCOMPARE(s.view.fileName, QStringLiteral("b.jpg"));

    // Removed in the ordinary way, with the time stamp the file system gives.
    QVERIFY(QFile::remove(album + QStringLiteral("/b.jpg")));
    s.runTo(12000);
    QCOMPARE(s.art.pictureCount(), 2);
    s.runTo(21000); // b.jpg was on show and went: the show starts again from the first
    QCOMPARE(s.view.fileName, QStringLiteral("a.jpg"));
    QVERIFY(writeJpeg(album + QStringLiteral("/d.jpg"), kWhite));
    s.runTo(22000);
    QCOMPARE(s.art.pictureCount(), 3);
}

void AlbumArtTest::disabledPlayerShowsTheFrameOnlyOnAPictureChange()
{
    Slideshow s;
    const QString album = s.folder(QStringLiteral("album"));
    QVERIFY(writeJpeg(album + QStringLiteral("/a.jpg"), kRed));
    s.play(album);
    s.media.setEnabled(false); // as after "STOP"
    s.view.shown = false;
    s.runTo(10999); // the picture is in the box, the frame stays as "STOP" left it
    QCOMPARE(s.art.pictureCount(), 1);
    QVERIFY(!s.view.shown);
    QVERIFY(near(s.shownColour(), kRed));
    s.runTo(11000); // until the next picture tick
    QVERIFY(s.view.shown);
    s.runTo(20000); // the hide tick leaves a folder with pictures alone
    QVERIFY(s.view.shown);

    s.media.setEnabled(true);
    s.view.shown = false; // as after the time-travel button
    s.runTo(21000); // enabled: the scan shows it again within the second
    QVERIFY(s.view.shown);
}

void AlbumArtTest::hugePictureIsDecodedAtTheBoxSize()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.jpg"));
    QVERIFY(writeJpeg(path, kBlue, {4000, 3000}));
    const QImage picture = PictureDecoder::readScaled(path, {270, 247});
    QCOMPARE(picture.size(), QSize(270, 247));
    QVERIFY(near(centre(picture), kBlue));
    QVERIFY(PictureDecoder::readScaled(dir.filePath(QStringLiteral("missing.jpg")), {270, 247}).isNull());
    QVERIFY(PictureDecoder::readScaled(path, {}).isNull());
}

void AlbumArtTest::threadedDecoderAnswersTheNewestRequestOnly()
{
    QTemporaryDir dir;
    const QString red = dir.filePath(QStringLiteral("red.jpg"));
    const QString blue = dir.filePath(QStringLiteral("blue.jpg"));
    QVERIFY(writeJpeg(red, kRed, {2000, 1500}));
    QVERIFY(writeJpeg(blue, kBlue, {2000, 1500}));

    QList<QColor> answers;
    auto decoder = std::make_unique<ThreadedPictureDecoder>();
    const auto record = [&answers](const QImage &picture) { answers << centre(picture); };
    decoder->decode(red, {40, 30}, record);
    decoder->decode(blue, {40, 30}, record);
    QVERIFY(answers.isEmpty()); // never on the spot
    QTRY_COMPARE(answers.size(), 1);
    QVERIFY(near(answers.first(), kBlue));

    // Gone before its answer: nothing is called.
    decoder->decode(red, {40, 30}, record);
    decoder.reset();
    QTest::qWait(300);
    QCOMPARE(answers.size(), 1);
}

void AlbumArtTest::fifoNamedLikeAPictureIsRefusedAtOnce()
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("pipe"));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString cover = dir.filePath(QStringLiteral("cover.jpg"));
    QVERIFY(QFile::link(fifo, cover));
    UiWatchdog watchdog(15, "decoding a link to a FIFO as a picture");
    QVERIFY(PictureDecoder::readScaled(cover, {40, 30}).isNull());
    QVERIFY(PictureDecoder::readScaled(fifo, {40, 30}).isNull());
    QVERIFY(PictureDecoder::readScaled(dir.path(), {40, 30}).isNull());
}

void AlbumArtTest::pictureClaimingAHugeSizeIsRefused()
{
    QTemporaryDir dir;
    const QString liar = dir.filePath(QStringLiteral("liar.jpg"));
    const QByteArray bytes = lyingProgressiveJpeg({16000, 16000});
    QVERIFY(!bytes.isEmpty() && bytes.size() < 4096);
    QVERIFY(writeBytes(liar, bytes));
    const long before = peakMiB();
    const QImage refused = PictureDecoder::readScaled(liar, {270, 247});
    QVERIFY2(peakMiB() - before < 100, qPrintable(QStringLiteral("peak grew by %1 MiB").arg(peakMiB() - before)));
    QVERIFY(refused.isNull());

    // The same file telling the truth is a cover like any other.
    const QString honest = dir.filePath(QStringLiteral("honest.jpg"));
    QVERIFY(writeBytes(honest, lyingProgressiveJpeg({64, 48})));
    QCOMPARE(PictureDecoder::readScaled(honest, {40, 30}).size(), QSize(40, 30));
}

// The program looks at the folder on a worker: a folder on a network mount that stopped
// answering never holds the window, a look under way is not asked again every second, and
// a look at a folder the player has left is dropped.
void AlbumArtTest::folderOnAHungMountIsLookedAtOffTheUiThread()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("left"));
    QDir(root.path()).mkpath(QStringLiteral("now"));
    QVERIFY(writeJpeg(root.filePath(QStringLiteral("left/a.jpg")), kRed));
    QVERIFY(writeJpeg(root.filePath(QStringLiteral("left/b.jpg")), kBlue));
    QVERIFY(writeJpeg(root.filePath(QStringLiteral("now/one.jpg")), kGreen));
    FakePlayer media;
    FakeView view;
    AlbumArt art(media, view, std::make_unique<ImmediatePictureDecoder>(), FileReads::Where::Worker);
    media.setUrl(root.filePath(QStringLiteral("left/song.mp3")));
    {
        StalledReads hung;
        UiWatchdog watchdog(15, "the album-art scan over a hung mount");
        QVERIFY(!art.scan());
        QTRY_COMPARE(hung.stuck(), 1);
        QVERIFY(!art.scan());
        QVERIFY(heartbeatsDuring(100) > 10);
        QCOMPARE(hung.stuck(), 1);
        QCOMPARE(art.pictureCount(), 0);
        QVERIFY(view.countText.isEmpty());
        media.setUrl(root.filePath(QStringLiteral("now/song.mp3")));
        hung.release();
        QTRY_VERIFY((art.scan(), art.pictureCount() == 1));
    }
    QCOMPARE(view.counts, QStringList{"1"}); // the left folder's two never showed
    QCOMPARE(view.pictures, 1);
    QCOMPARE(view.fileName, QStringLiteral("one.jpg"));
    QVERIFY(near(centre(view.picture), kGreen));
}

// The look on the worker answers every second, nearly always "as before": such an answer
// is not handed over at all and leaves the program's resting timers asleep; one that
// changed what shows, or would now (the frame was hidden), lands and wakes them.
void AlbumArtTest::onlyALookThatChangedSomethingEndsRests()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("album"));
    const QString folder = root.filePath(QStringLiteral("album"));
    QVERIFY(writeJpeg(folder + QStringLiteral("/a.jpg"), kRed));
    QVERIFY(setFolderTime(folder, 1000000000));
    FakePlayer media;
    media.setUrl(folder + QStringLiteral("/song.mp3"));
    FakeView view;
    QtTimerRunner runner;
    TimerTable timers(runner);
    AlbumArt art(media, view, std::make_unique<ImmediatePictureDecoder>(), FileReads::Where::Worker);
    art.attachTimers(timers, timers.add(QStringLiteral("Timer17"), 20000, false),
                     timers.add(QStringLiteral("Timer18"), 10000, false));
    TimerTable::Handle scanTimer, restingTimer;
    scanTimer = timers.add(QStringLiteral("Timer60"), 150, true, [&] {
        if (!art.scan())
            timers.rest(scanTimer, 0);
    });
    int restingTicks = 0;
    restingTimer = timers.add(QStringLiteral("Resting"), 20, true, [&] {
        ++restingTicks;
        timers.rest(restingTimer);
    });
    QTRY_COMPARE(art.pictureCount(), 1);
    QTRY_COMPARE(restingTicks, 2); // its first tick, and once after the first look landed
    HandOverCounter handOvers;
    QTest::qWait(700); // four looks that found the folder as it was
    QCOMPARE(restingTicks, 2);
    QCOMPARE(handOvers.count, 0);
    view.shown = false; // as when the time circuits hid the frame
    QTRY_VERIFY(view.shown);
    QTRY_COMPARE(restingTicks, 3);
    QVERIFY(writeJpeg(folder + QStringLiteral("/b.jpg"), kBlue));
    QTRY_COMPARE(art.pictureCount(), 2);
    QTRY_COMPARE(restingTicks, 4);
}

QTEST_MAIN(AlbumArtTest)
#include "albumarttest.moc"
