#include "dj/deckengine.h"
#include "dj/djview.h"
#include "dj/spectrumstrips.h"
#include "fakedeckbackend.h"
#include "platform/gstdeckbackend.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace {

using Values = std::array<float, DeckChannel::kSpectrumSize>;

class NoView : public DjView
{
public:
    void addTrackRow(int, const QString &, const QString &, const QString &) override {}
    int selectedRow(int) const override { return -1; }
    void setArtistText(int, const QString &) override {}
    void setSongText(int, const QString &) override {}
    void setTimeText(int, const QString &) override {}
    void setPositionValue(int, int) override {}
    void setFaderValue(int) override {}
    void setStrip(int deck, const QImage &) override { ++framesShown[deck == 2 ? 1 : 0]; }
    int framesShown[2] = {};
};

struct Strips
{
    std::int64_t now = 0;
    FakeDeckBackend backend{[this] { return now; }};
    DeckEngine engine{backend};
    NoView view;
    SpectrumStrips strips{engine, view};
};

Values filled(float v)
{
    Values values{};
    values.fill(v);
    values[256] = 0;
    return values;
}

QRgb rgb(int r, int g, int b) { return qRgb(r, g, b); }

// A 16-bit stereo WAV of a sine at full scale.
bool writeFullScaleSine(const QString &path, double seconds, double hz)
{
    const int frames = int(seconds * 44100);
    QByteArray data(frames * 4, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(32767 * std::sin(2 * M_PI * hz * i / 44100.0)));
        qToLittleEndian<qint16>(v, data.data() + 4 * i);
        qToLittleEndian<qint16>(v, data.data() + 4 * i + 2);
    }
    const auto u32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    const auto u16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    const QByteArray header = "RIFF" + u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100)
                              + u32(44100 * 4) + u16(4) + u16(16) + "data" + u32(data.size());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(header + data) == header.size() + data.size();
}

} // namespace

class SpectrumStripsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barImageColours();
    void zeroGivesOnePixelBars();
    void tenthGivesFourteenRows();
    void tallBarsShowTheirPeakRed();
    void aFullScaleSineShowsItsPeakOnTheTopRow();
    void stripShowsTheFirstBarsAndStaysBlackBelow();
    void decksDoNotShareAFrame();
    void unchangedValuesKeepTheirFrame();
    void engineTimeTexts();
};

void SpectrumStripsTest::barImageColours()
{
    const QImage bar = SpectrumStrips::barImage();
    QCOMPARE(bar.size(), QSize(2, 26));
    QCOMPARE(bar.pixel(0, 0), rgb(207, 40, 16));
    QCOMPARE(bar.pixel(1, 25), rgb(207, 40, 16));
    QCOMPARE(bar.pixel(0, 7), rgb(191, 216, 47));
    QCOMPARE(bar.pixel(1, 18), rgb(191, 216, 47));
    QCOMPARE(bar.pixel(0, 12), rgb(48, 152, 15));
    QCOMPARE(bar.pixel(0, 13), rgb(48, 152, 15));
}

void SpectrumStripsTest::zeroGivesOnePixelBars()
{
    Strips s;
    const QImage &strip = s.strips.drawDeck(1, filled(0));
    QCOMPARE(strip.size(), QSize(137, 31));
    for (int j = 1; j <= 33; ++j) {
        QCOMPARE(strip.pixel(4 * j, 19), rgb(207, 40, 16));
        QCOMPARE(strip.pixel(4 * j + 1, 19), rgb(207, 40, 16));
        QCOMPARE(strip.pixel(4 * j + 2, 19), rgb(0, 0, 0)); // the block's third column
        QCOMPARE(strip.pixel(4 * j + 3, 19), rgb(0, 0, 0)); // the gap
        QCOMPARE(strip.pixel(4 * j, 18), rgb(0, 0, 0));
        QCOMPARE(strip.pixel(4 * j, 20), rgb(0, 0, 0));
    }
    QCOMPARE(strip.pixel(0, 19), rgb(0, 0, 0)); // index 0 is never drawn
}

void SpectrumStripsTest::tenthGivesFourteenRows()
{
    Strips s;
    Values values = filled(0);
    values[2] = 0.1f;
    const QImage &strip = s.strips.drawDeck(1, values);
    const QImage bar = SpectrumStrips::barImage();
    QCOMPARE(strip.pixel(8, 5), rgb(0, 0, 0));
    for (int y = 6; y <= 19; ++y)
        QCOMPARE(strip.pixel(8, y), bar.pixel(0, y - 6));
    QCOMPARE(strip.pixel(8, 20), rgb(0, 0, 0));
    // Its neighbours are one-pixel bars.
    QCOMPARE(strip.pixel(4, 18), rgb(0, 0, 0));
    QCOMPARE(strip.pixel(12, 19), rgb(207, 40, 16));
}

void SpectrumStripsTest::tallBarsShowTheirPeakRed()
{
    Strips s;
    Values values = filled(0);
    values[1] = 0.5f;   // h = 66: the visible rows lie wholly past the 26-row image
    values[2] = 0.17f;  // h = 23, top = -3: rows 0..19 with image rows 3..22
    values[3] = 0.125f; // h = 17.25 -> 17, top = 2.75 -> 3: rows 3..19 with image rows 0..16
    const QImage &strip = s.strips.drawDeck(1, values);
    for (int y = 0; y < 20; ++y) {
        QCOMPARE(strip.pixel(4, y), rgb(207, 40, 16));
        QCOMPARE(strip.pixel(5, y), rgb(207, 40, 16));
        QCOMPARE(strip.pixel(6, y), rgb(0, 0, 0)); // the block's third column stays black
    }
    QCOMPARE(strip.pixel(4, 20), rgb(0, 0, 0));
    QCOMPARE(strip.pixel(8, 0), SpectrumStrips::barImage().pixel(0, 3));
    QCOMPARE(strip.pixel(8, 19), SpectrumStrips::barImage().pixel(0, 22));
    QCOMPARE(strip.pixel(12, 2), rgb(0, 0, 0));
    QCOMPARE(strip.pixel(12, 3), rgb(207, 40, 16));
    QCOMPARE(strip.pixel(12, 19), rgb(47, 200, 16)); // image row 16
}

// A real deck playing a full-scale 440 Hz sine: its loudest bar (bin 5, 86 Hz a bin) reaches
// the strip's top row in the bar image's red instead of vanishing.
void SpectrumStripsTest::aFullScaleSineShowsItsPeakOnTheTopRow()
{
    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sine.wav"));
    QVERIFY(writeFullScaleSine(path, 4, 440));
    GstDeckBackend backend;
    QVERIFY(!backend.start());
    DeckEngine engine(backend);
    NoView view;
    SpectrumStrips strips(engine, view);
    QVERIFY(engine.load(1, path));
    engine.play(1);
    const auto loudest = [&] {
        const auto &v = engine.channel(1).spectrum;
        return int(std::max_element(v.begin() + 1, v.begin() + 34) - v.begin());
    };
    QVERIFY(QTest::qWaitFor([&] {
        strips.tick();
        return engine.channel(1).spectrum[size_t(loudest())] > 0.8f;
    }, 5000));
    QCOMPARE(loudest(), 5);
    const QImage &strip = strips.strip(1);
    for (const int y : {0, 10, 19})
        QCOMPARE(strip.pixel(4 * 5, y), rgb(207, 40, 16));
    QCOMPARE(strip.pixel(4 * 30, 0), rgb(0, 0, 0)); // far from the tone: a low bar
    backend.stop();
}

void SpectrumStripsTest::stripShowsTheFirstBarsAndStaysBlackBelow()
{
    Strips s;
    const QImage &strip = s.strips.drawDeck(2, filled(0.12f)); // h = 17, rows 3..19
    // Bar 34 is cut after its first column.
    QVERIFY(strip.pixel(136, 10) != rgb(0, 0, 0));
    QCOMPARE(strip.pixel(135, 10), rgb(0, 0, 0));
    QVERIFY(strip.pixel(132, 10) != rgb(0, 0, 0));
    for (int y = 20; y < 31; ++y)
        for (int x = 0; x < 137; ++x)
            QCOMPARE(strip.pixel(x, y), rgb(0, 0, 0));
    // Huge and broken values draw nothing outside the strip and do not crash.
    Values wild = filled(1e30f);
    wild[5] = std::numeric_limits<float>::quiet_NaN();
    wild[6] = -4;
    s.strips.drawDeck(1, wild);
}

// Timer200 runs all the time; a deck whose values stay as they were is not drawn again,
// and one whose values change is, whatever the other deck does.
void SpectrumStripsTest::unchangedValuesKeepTheirFrame()
{
    Strips s;
    s.strips.tick(); // nothing loaded: the first frame is drawn all the same
    QCOMPARE(s.view.framesShown[0], 1);
    QCOMPARE(s.view.framesShown[1], 1);
    QCOMPARE(s.strips.strip(1).pixel(4, 19), rgb(207, 40, 16));
    s.strips.tick();
    QCOMPARE(s.view.framesShown[0], 1);
    QCOMPARE(s.view.framesShown[1], 1);

    s.backend.lengths[QStringLiteral("/m/b.mp3")] = 100;
    s.engine.load(2, QStringLiteral("/m/b.mp3"));
    s.backend.fake(2).spectrumValue = 0.1f;
    s.strips.tick();
    QCOMPARE(s.view.framesShown[0], 1);
    QCOMPARE(s.view.framesShown[1], 2);
    QCOMPARE(s.strips.strip(2).pixel(4, 6), rgb(207, 40, 16));
    s.strips.tick();
    QCOMPARE(s.view.framesShown[1], 2);
    s.backend.fake(2).spectrumValue = 0;
    s.strips.tick();
    QCOMPARE(s.view.framesShown[1], 3);
    QCOMPARE(s.strips.strip(2).pixel(4, 6), rgb(0, 0, 0));
}

void SpectrumStripsTest::decksDoNotShareAFrame()
{
    Strips s;
    s.backend.lengths[QStringLiteral("/m/a.mp3")] = 100;
    s.backend.lengths[QStringLiteral("/m/b.mp3")] = 100;
    s.engine.load(1, QStringLiteral("/m/a.mp3"));
    s.engine.load(2, QStringLiteral("/m/b.mp3"));
    s.backend.fake(1).spectrumValue = 0.1f;
    s.backend.fake(2).spectrumValue = 0.1f;
    s.strips.tick();
    QCOMPARE(s.strips.strip(1), s.strips.strip(2));
    QCOMPARE(s.strips.strip(1).pixel(4, 6), rgb(207, 40, 16));

    // Deck 2 quiet: nothing of deck 1's tall bars shows on its strip.
    s.backend.fake(2).spectrumValue = 0;
    s.strips.tick();
    QCOMPARE(s.strips.strip(2).pixel(4, 10), rgb(0, 0, 0));
    QCOMPARE(s.strips.strip(2).pixel(4, 19), rgb(207, 40, 16));

    // A deck that lost its stream keeps its last values.
    s.backend.fake(1).free();
    s.backend.fake(1).spectrumValue = 0;
    s.strips.tick();
    QCOMPARE(s.strips.strip(1).pixel(4, 6), rgb(207, 40, 16));
    QCOMPARE(s.engine.channel(1).spectrum[256], 0.0f);
}

void SpectrumStripsTest::engineTimeTexts()
{
    QCOMPARE(DeckEngine::timeText(1, 5), QStringLiteral("01:05"));
    QCOMPARE(DeckEngine::timeText(125, 0), QStringLiteral("125:00"));
    QCOMPARE(DeckEngine::roundHalfEven(2.5), 2);
    QCOMPARE(DeckEngine::roundHalfEven(3.5), 4);
    QCOMPARE(DeckEngine::roundHalfEven(-0.5), 0);

    // -1 s reads 0 minutes and 0 seconds.
    Strips s;
    s.backend.lengths[QStringLiteral("/m/a.mp3")] = 100;
    s.engine.load(1, QStringLiteral("/m/a.mp3"));
    s.backend.fake(1).seek(-1);
    QCOMPARE(s.engine.minutes(1), std::optional<int>(0));
    QCOMPARE(s.engine.seconds(1), std::optional<int>(0));
    // No stream: no position at all.
    QCOMPARE(s.engine.minutes(2), std::optional<int>());
}

QTEST_MAIN(SpectrumStripsTest)
#include "spectrumstripstest.moc"
