/*
 * Tests TimeTexts, which turns seconds into an elapsed "mm:ss" and a total "/mm:ss", and Marquee,
 * which turns a path into one frame of text and alignment per step(). Marquee keeps a position
 * across calls, so the tests feed it tick by tick and compare frames or position(). A change of
 * path mid-cycle continues from the current position. skip(n) must leave the marquee where n steps
 * with an empty path would.
 */
#include "jukebox/marquee.h"
#include "jukebox/timetexts.h"

#include <QTest>

class TimeTextsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void texts_data();
    void texts();
    void marqueeWholeCycleOfTenCharacters();
    void shorterPathReplacingALongerOne();
    void emptyPathKeepsCyclingThenScrollsAFileLoadedLater();
    void longPathScrollsItsWholeLength();
    void skippedTicksCountOnAsSteps_data();
    void skippedTicksCountOnAsSteps();
};

// Seconds round to the nearest whole, with halves going to even; minutes run past 99 without
// wrapping, and NaN or negatives show zero.
void TimeTextsTest::texts_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("elapsed");
    QTest::addColumn<QString>("total");
    QTest::newRow("zero") << 0.0 << "00:00" << "/00:00";
    QTest::newRow("below a half") << 0.4 << "00:00" << "/00:00";
    QTest::newRow("seven") << 7.0 << "00:07" << "/00:07";
    QTest::newRow("42") << 42.0 << "00:42" << "/00:42";
    QTest::newRow("59.5 rounds to even 60") << 59.5 << "01:00" << "/01:00";
    // 60.5 lies between 60 and 61 and goes to the even 60, so 01:00, as does 59.5.
    QTest::newRow("60.5 rounds to even 60") << 60.5 << "01:00" << "/01:00";
    QTest::newRow("1:04.6") << 64.6 << "01:05" << "/01:05";
    QTest::newRow("84") << 84.0 << "01:24" << "/01:24";
    QTest::newRow("83.6") << 83.6 << "01:24" << "/01:24";
    QTest::newRow("245") << 245.0 << "04:05" << "/04:05";
    QTest::newRow("754") << 754.0 << "12:34" << "/12:34";
    QTest::newRow("6000") << 6000.0 << "100:00" << "/100:00";
    QTest::newRow("nonsense") << std::nan("") << "00:00" << "/00:00";
    QTest::newRow("negative") << -3.0 << "00:00" << "/00:00";
}

void TimeTextsTest::texts()
{
    QFETCH(double, seconds);
    QFETCH(QString, elapsed);
    QFETCH(QString, total);
    QCOMPARE(TimeTexts::elapsed(seconds), elapsed);
    QCOMPARE(TimeTexts::total(seconds), total);
}

void TimeTextsTest::marqueeWholeCycleOfTenCharacters()
{
    const QString path = QStringLiteral("/m/abc.mp3");
    QCOMPARE(path.size(), 10);
    struct Row
    {
        int fromTick, toTick; // both included
        const char *text;     // nullptr: see below
        Qt::AlignmentFlag alignment;
    };
    // Grows one character a tick, stays whole to the 28th tick, then its last 9, 8, ... 1
    // characters, and starts again.
    const Row rows[] = {
        {1, 1, "/", Qt::AlignRight},          {2, 2, "/m", Qt::AlignRight},
        {3, 3, "/m/", Qt::AlignRight},        {9, 9, "/m/abc.mp", Qt::AlignRight},
        {10, 28, "/m/abc.mp3", Qt::AlignRight}, {29, 29, "m/abc.mp3", Qt::AlignLeft},
        {30, 30, "/abc.mp3", Qt::AlignLeft},  {36, 36, "p3", Qt::AlignLeft},
        {37, 37, "3", Qt::AlignLeft},         {38, 38, "/", Qt::AlignRight},
        {39, 39, "/m", Qt::AlignRight},       {47, 65, "/m/abc.mp3", Qt::AlignRight},
        {66, 66, "m/abc.mp3", Qt::AlignLeft},
    };
    // One cycle of the ten-character path takes 37 ticks, 28 to type in and stay whole plus 9
    // shrinking, so tick 38 repeats tick 1 and 47 to 65 repeat 10 to 28.
    Marquee m;
    int tick = 0;
    for (const Row &row : rows) {
        // Ticks between table rows are stepped unchecked; `tick` counts the steps taken so far.
        while (tick < row.fromTick - 1) {
            m.step(path);
            ++tick;
        }
        // Checks every tick from fromTick through toTick.
        for (; tick < row.toTick;) {
            ++tick;
            const Marquee::Frame f = m.step(path);
            QVERIFY2(f.text == QLatin1String(row.text) && f.alignment == row.alignment,
                     qPrintable(QStringLiteral("tick %1: \"%2\"").arg(tick).arg(f.text)));
        }
    }
}

void TimeTextsTest::shorterPathReplacingALongerOne()
{
    const QString longPath = QStringLiteral("/music/a rather long folder/track01.mp3"); // 39 characters
    const QString shortPath = QStringLiteral("/m/abc.mp3");
    Marquee m;
    for (int tick = 1; tick <= 33; ++tick)
        m.step(longPath);
    QCOMPARE(m.position(), 33); // the window has scrolled 5 characters into the long path

    // Blank while the window lies before the short path's start, that is for 32 down to 10.
    int blank = 0;
    Marquee::Frame f = m.step(shortPath);
    // The bound of 100 ends the loop if the path never shows, so the test fails on the count
    // instead of hanging.
    while (f.text.isEmpty() && blank < 100) {
        QCOMPARE(f.alignment, Qt::AlignLeft);
        ++blank;
        f = m.step(shortPath);
    }
    // 23 frames, one for each position from 32 down to 10.
    QCOMPARE(blank, 23);
    QCOMPARE(f.text, shortPath);
    QCOMPARE(m.step(shortPath).text, QStringLiteral("m/abc.mp3"));
}

void TimeTextsTest::emptyPathKeepsCyclingThenScrollsAFileLoadedLater()
{
    Marquee m;
    for (int tick = 1; tick <= 100; ++tick)
        QVERIFY(m.step(QString()).text.isEmpty());
    // Whatever phase the empty cycle is in, a path shows within one cycle of 28 ticks.
    const QString path = QStringLiteral("/m/abc.mp3");
    bool shown = false;
    // Two ticks beyond the 28-tick cycle, so any phase of the empty cycle reaches the whole path.
    for (int tick = 1; tick <= 30 && !shown; ++tick)
        shown = m.step(path).text == path;
    QVERIFY(shown);
}

void TimeTextsTest::longPathScrollsItsWholeLength()
{
    // 40 characters: the window shows 28 at most and slides to the last character.
    const QString path = QStringLiteral("/0123456789/abcdefghijklmnopqrstuvwx.mp3");
    QCOMPARE(path.size(), 40);
    Marquee m;
    QString text;
    for (int tick = 1; tick <= 28; ++tick)
        text = m.step(path).text;
    // At tick 28 the window is full and starts at the first character; at tick 28 + k it starts at
    // index k.
    QCOMPARE(text, path.left(28));
    QCOMPARE(m.step(path).text, path.mid(1, 28));
    for (int tick = 30; tick < 28 + 39; ++tick)
        text = m.step(path).text;
    // Tick 66 puts the window at index 38, leaving 2 characters; index 39 at tick 67 leaves the
    // last one, and tick 68 starts the next cycle with the first character.
    QCOMPARE(text, path.right(2));
    QCOMPARE(m.step(path).text, path.right(1));
    QCOMPARE(m.step(path).text, path.left(1));
}

// A marquee that rested with no path counts its skipped ticks in at once: from there on it
// shows what one that stepped through them shows.
void TimeTextsTest::skippedTicksCountOnAsSteps_data()
{
    QTest::addColumn<QString>("before"); // the path of the ticks before the rest
    QTest::addColumn<int>("ticksBefore");
    QTest::addColumn<int>("skipped");
    const QString longPath = QStringLiteral("/0123456789/abcdefghijklmnopqrstuvwx.mp3");
    QTest::newRow("fresh, none skipped") << QString() << 0 << 0;
    QTest::newRow("fresh, one") << QString() << 0 << 1;
    QTest::newRow("fresh, one round") << QString() << 0 << 29;
    QTest::newRow("mid-round, many") << QString() << 12 << 1000;
    QTest::newRow("typing a path in") << QStringLiteral("/m/abc.mp3") << 5 << 77;
    QTest::newRow("scrolling a long path, fewer than its length") << longPath << 33 << 20;
    QTest::newRow("scrolling a long path, a long rest") << longPath << 33 << 4321;
    // Rests of 27 to 31 ticks straddle the end of the first 28-tick empty cycle.
    for (int skipped = 27; skipped <= 31; ++skipped)
        QTest::addRow("end of the first round, %d", skipped) << QString() << 0 << skipped;
}

void TimeTextsTest::skippedTicksCountOnAsSteps()
{
    QFETCH(QString, before);
    QFETCH(int, ticksBefore);
    QFETCH(int, skipped);
    // Both marquees take the same steps first, so any difference that follows comes from skip()
    // alone.
    Marquee stepped, skipping;
    for (int tick = 0; tick < ticksBefore; ++tick) {
        stepped.step(before);
        skipping.step(before);
    }
    for (int tick = 0; tick < skipped; ++tick)
        stepped.step(QString());
    skipping.skip(skipped);
    QCOMPARE(skipping.position(), stepped.position());
    // A path longer than the 28-character window, so 120 ticks run through typing in, the whole
    // stay and scrolling, where an off-by-one phase would show in the text or alignment.
    const QString path = QStringLiteral("/music/a rather long title, longer than the window.mp3");
    for (int tick = 0; tick < 120; ++tick) {
        const Marquee::Frame expected = stepped.step(path), got = skipping.step(path);
        QCOMPARE(got.text, expected.text);
        QCOMPARE(got.alignment, expected.alignment);
    }
}

QTEST_GUILESS_MAIN(TimeTextsTest)
#include "timetextstest.moc"
