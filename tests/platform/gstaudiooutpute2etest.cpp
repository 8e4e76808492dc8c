/*
 * End-to-end tests of GstAudioOutput and GstDeckPlayer on a PulseAudio null sink. Each test feeds
 * sound through an output's tail into the sink, and a MonitorTrace on the sink's monitor records
 * timed peak blocks, which the tests search for the moment a change is heard. Server-side stream
 * volumes are read back through pactl by sinkInput, matched on the output's stream id.
 * initTestCase starts the monitor once and waits until it and PulseStreamVolume are ready. init
 * sets VANTREL_AUDIO_SINK again before each test, because pathFollowsTheSink changes it. Without
 * VANTREL_NULL_SINK the whole case is skipped.
 */
#include "platform/gstaudiooutput.h"
#include "platform/gstdeckplayer.h"
#include "monitortrace.h"
#include "testplatform.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include "pactl.h"

#include <QTest>
#include <QtEndian>
#include <algorithm>
#include <cmath>
#include <gst/gst.h>

namespace {

// The server's sink input that carries `streamId`: its index and its channels' volumes.
struct SinkInput
{
    // An index of -1 with no volumes means no sink input carries the stream id.
    int index = -1;
    QList<int> volumes;
};

SinkInput sinkInput(const QByteArray &streamId)
{
    // The capture is the raw number before " /", in the server's units, in which the tests' 65536
    // is full level and 32768 half of it.
    static const QRegularExpression volume(QStringLiteral(R"((?:front-left|front-right|mono):\s*(\d+)\s*/)"));
    const QString all = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
    // Splitting at each "Sink Input #" header makes every block begin with its index. The id is
    // searched for in quotes, as property values appear in the listing, and the first matching
    // block wins.
    for (const QString &block : all.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts)) {
        if (!block.contains(QStringLiteral("\"%1\"").arg(QString::fromLatin1(streamId))))
            continue;
        SinkInput found;
        found.index = block.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
        // Only the text between the first and second "Volume:" is taken, then its first line, so
        // only that line's channel values are collected.
        const QString volumeLine = block.section(QStringLiteral("Volume:"), 1, 1).section(QLatin1Char('\n'), 0, 0);
        auto it = volume.globalMatch(volumeLine);
        while (it.hasNext())
            found.volumes << it.next().captured(1).toInt();
        return found;
    }
    return {};
}

// 16-bit stereo WAV at 44.1 kHz: half-scale tones one after the other, each (seconds, Hz);
// 0 Hz is silence.
bool writeTones(const QString &path, const QList<std::pair<double, double>> &tones)
{
    // For example, {{6.0, 440}, {3.0, 0}} gives 264600 + 132300 = 396900 frames. At 4 bytes a
    // frame (two 16-bit channels) that is 1587600 bytes.
    const int rate = 44100;
    int frames = 0;
    for (const auto &[seconds, hz] : tones)
        frames += int(seconds * rate);
    QByteArray data(frames * 4, '\0');
    auto *samples = reinterpret_cast<qint16 *>(data.data());
    int at = 0;
    // Both channels get the same sample at amplitude 16384. A 0 Hz entry gives sin(0) = 0
    // throughout, which is silence.
    for (const auto &[seconds, hz] : tones) {
        for (int i = 0; i < int(seconds * rate); ++i, ++at)
            samples[2 * at] = samples[2 * at + 1] = qint16(16384 * std::sin(2 * M_PI * hz * i / rate));
    }
    // The header is a 16-byte start with four placeholder bytes for the RIFF size, then fmt
    // fields: chunk size 16, PCM format 1, 2 channels, the rate, 176400 bytes a second, 4-byte
    // frames and 16 bits. It ends with "data" and its size, 44 bytes in all.
    QByteArray header("RIFF----WAVEfmt ");
    const auto u32 = [&](quint32 v) { header.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&](quint16 v) { header.append(reinterpret_cast<const char *>(&v), 2); };
    u32(16); u16(1); u16(2); u32(rate); u32(rate * 4); u16(4); u16(16);
    header.append("data");
    u32(quint32(data.size()));
    // The RIFF size counts everything after its own 8 bytes: 44 − 8 + data size.
    qToLittleEndian<quint32>(quint32(header.size() - 8 + data.size()), header.data() + 4);
    QFile file(path);
    // This is true only when the file opens and every byte of header and data is written.
    return file.open(QIODevice::WriteOnly) && file.write(header + data) == header.size() + data.size();
}

// A pipeline feeding one output: a half-scale 440 Hz tone (peak 16384) for ever, or a file.
class Feed
{
public:
    // The tone source is pinned by caps to 16-bit stereo at 44.1 kHz, which the handoff peak
    // reader in pathFollowsTheSink relies on. ok_ stays false if either bin fails to build or the
    // link fails, so tests check ok() before playing.
    Feed(GstAudioOutput &output, const QString &wav = {})
    {
        pipeline_ = gst_pipeline_new(nullptr);
        GstElement *source = wav.isEmpty()
                                 ? gst_parse_bin_from_description("audiotestsrc wave=sine freq=440 volume=0.5 ! "
                                                                  "audio/x-raw,format=S16LE,rate=44100,channels=2",
                                                                  TRUE, nullptr)
                                 : gst_parse_bin_from_description(
                                       qPrintable(QStringLiteral("filesrc location=\"%1\" ! wavparse").arg(wav)), TRUE,
                                       nullptr);
        // The output's own tail, ending in its sink, is linked straight after the source, so every
        // test measures exactly what the output does with the samples.
        GstElement *tail = output.makeTail();
        if (!source || !tail)
            return;
        gst_bin_add_many(GST_BIN(pipeline_), source, tail, nullptr);
        ok_ = gst_element_link(source, tail);
    }
    // The pipeline goes to NULL before the unref, so its sink closes the server stream; the tests
    // wait for that stream to disappear.
    ~Feed()
    {
        gst_element_set_state(pipeline_, GST_STATE_NULL);
        gst_object_unref(pipeline_);
    }
    bool ok() const { return ok_; }
    // Asynchronous and immediate state changes both count as success; only an outright failure
    // gives false.
    bool to(GstState state)
    {
        return gst_element_set_state(pipeline_, state) != GST_STATE_CHANGE_FAILURE;
    }
    bool seek(double seconds)
    {
        // FLUSH drops data already queued, and ACCURATE lands on the exact time. A seek to 7.0 s
        // in the 6 s tone plus 3 s silence file lands in the silence.
        return gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
                                       gint64(seconds * GST_SECOND));
    }

private:
    GstElement *pipeline_ = nullptr;
    bool ok_ = false;
};

// audiotestsrc at volume=0.5 and writeTones both peak near 16384, half of full 16-bit scale.
constexpr int kFull = 16384;        // the tone's peak at full level
// This converts MonitorTrace's microsecond times to milliseconds for the delay checks.
constexpr qint64 kMs = 1000;        // µs

QString report(const MonitorTrace::Block &b)
{
    return QStringLiteral("left %1, right %2").arg(b.left).arg(b.right);
}

} // namespace

// One player's output on the null sink, with the long server buffer: the level answers at
// once, stops are silent at once, and the level outlives the stream it was set on.
class GstAudioOutputEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void levelAndBalanceHeardAtOnce();
    void stopsSilentAtOnce_data();
    void stopsSilentAtOnce();
    void levelKeptAcrossStreamsAndTheUsersScaleKept();
    void overlappingStreamsOfOnePlayerBothFollow();
    void deckVolumeHeardAtOnce();
    void deckSpectrumIsWhatIsHeardNow();
    void pathFollowsTheSink_data();
    void pathFollowsTheSink();

private:
    QByteArray nullSink_;
    // One monitor serves the whole case, so every test reads the same trace, and its start-up wait
    // happens only once.
    std::unique_ptr<MonitorTrace> monitor_;
};

void GstAudioOutputEndToEndTest::initTestCase()
{
    nullSink_ = qgetenv("VANTREL_NULL_SINK");
    if (nullSink_.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    monitor_ = std::make_unique<MonitorTrace>(nullSink_ + ".monitor");
    QVERIFY(monitor_->start());
    // The first recorded block shows the monitor is capturing before any test takes a reference
    // level.
    QVERIFY(waitFor([&] { return !monitor_->blocks(0).isEmpty(); }));
    QVERIFY(waitFor([] { return PulseStreamVolume::shared().state() == PulseStreamVolume::State::Ready; }));
}

void GstAudioOutputEndToEndTest::init()
{
    // This is set before every test, since pathFollowsTheSink changes the variable per row and
    // later tests expect the null sink.
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink_);
}

void GstAudioOutputEndToEndTest::levelAndBalanceHeardAtOnce()
{
    GstAudioOutput output("jukebox");
    Feed feed(output);
    QVERIFY(feed.ok());
    QCOMPARE(output.path(), GstAudioOutput::Path::Server);
    gint64 buffered = 0;
    // The default path must use the long server buffer, so the delay checks below are made against
    // a sink holding much more sound than the 50 ms allowed.
    g_object_get(output.sink(), "buffer-time", &buffered, nullptr);
    QCOMPARE(buffered, GstAudioOutput::kServerBufferUs);
    QVERIFY(feed.to(GST_STATE_PLAYING));
    QTest::qWait(2500); // the sink's buffer full

    // The reference is taken once the buffer has filled, over 300 ms, and must exceed 90 % of
    // 16384, that is 14745.
    const qint64 before = MonitorTrace::now();
    QTest::qWait(300);
    const MonitorTrace::Block full = monitor_->peaks(before, -1);
    QVERIFY2(full.left > kFull * 9 / 10 && full.right > kFull * 9 / 10, qPrintable(report(full)));

    // Volume 50 (an eighth of the amplitude on the cubic curve), balance fully left.
    const qint64 changed = MonitorTrace::now();
    // playerGains(50, 0) is volume 50 with the balance fully left. The first block with right
    // under full/20 and left under full/5 must come within 50 ms of the call.
    output.setGains(GstAudioOutput::playerGains(50, 0));
    QTest::qWait(1000);
    const std::optional<MonitorTrace::Block> heard = monitor_->first(changed, [&](const MonitorTrace::Block &b) {
        return b.right < full.right / 20 && b.left < full.left / 5;
    });
    QVERIFY2(heard, "the change was not heard within a second");
    const qint64 delayMs = (heard->atUs - changed) / kMs;
    qInfo("volume and balance heard after %lld ms", delayMs);
    QVERIFY2(delayMs <= 50, qPrintable(QString::number(delayMs)));
    // Measured from 200 ms after the change: for full 16384, left must lie within 1638..2560
    // around 2048, and right under 327.
    const MonitorTrace::Block after = monitor_->peaks(changed + 200 * kMs, -1);
    QVERIFY2(after.left > full.left / 8 * 4 / 5 && after.left < full.left / 8 * 5 / 4 && after.right < full.right / 50,
             qPrintable(report(after)));
}

void GstAudioOutputEndToEndTest::stopsSilentAtOnce_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("pause") << QStringLiteral("pause");
    QTest::newRow("stop") << QStringLiteral("stop");
    QTest::newRow("seek") << QStringLiteral("seek"); // into the file's silent end
}

// Each row ends the loud part a different way: pause, stop to READY, or a seek into the file's
// silent end. A block with both channels under 64 must follow within 100 ms, and no louder block
// may come after it.
void GstAudioOutputEndToEndTest::stopsSilentAtOnce()
{
    QFETCH(QString, how);
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("loudquiet.wav"));
    QVERIFY(writeTones(wav, {{6.0, 440}, {3.0, 0}}));
    GstAudioOutput output("jukebox");
    Feed feed(output, wav);
    QVERIFY(feed.ok());
    QCOMPARE(output.path(), GstAudioOutput::Path::Server);
    QVERIFY(feed.to(GST_STATE_PLAYING));
    QTest::qWait(2500);
    const qint64 playing = MonitorTrace::now();
    QTest::qWait(200);
    QVERIFY2(monitor_->peaks(playing, -1).left > kFull * 9 / 10, qPrintable(report(monitor_->peaks(playing, -1))));

    const qint64 asked = MonitorTrace::now();
    if (how == QLatin1String("pause"))
        QVERIFY(feed.to(GST_STATE_PAUSED));
    else if (how == QLatin1String("stop"))
        QVERIFY(feed.to(GST_STATE_READY));
    else
        QVERIFY(feed.seek(7.0));
    QTest::qWait(1000);
    const auto silent = [](const MonitorTrace::Block &b) { return b.left < 64 && b.right < 64; };
    const std::optional<MonitorTrace::Block> quiet = monitor_->first(asked, silent);
    QVERIFY2(quiet, "still heard a second later");
    const qint64 delayMs = (quiet->atUs - asked) / kMs;
    qInfo("%s: silent after %lld ms", qPrintable(how), delayMs);
    QVERIFY2(delayMs <= 100, qPrintable(QString::number(delayMs)));
    const MonitorTrace::Block after = monitor_->peaks(quiet->atUs, -1);
    QVERIFY2(silent(after), qPrintable(report(after)));
}

void GstAudioOutputEndToEndTest::levelKeptAcrossStreamsAndTheUsersScaleKept()
{
    // The usual desktop set-up: the server remembers each program's last stream volume.
    const QString restoreModule = pactl({QStringLiteral("load-module"), QStringLiteral("module-stream-restore")});
    QVERIFY2(!restoreModule.isEmpty(), "module-stream-restore does not load");
    // The scope guard unloads the module on every exit, including the early returns after a failed
    // check.
    const auto unload = qScopeGuard([&] { pactl({QStringLiteral("unload-module"), restoreModule}); });

    // Roles of this run only: the server remembers levels from earlier runs by role.
    const QByteArray run = QByteArray::number(QCoreApplication::applicationPid());
    GstAudioOutput jukebox("jukebox-" + run);
    jukebox.setGains(GstAudioOutput::playerGains(50, 50));
    // 16384 / 8 = 2048, so playOnce accepts 1638..2560 on both channels. The peak is taken from
    // before PLAYING, so a loud start of a new stream fails the check.
    const int eighth = kFull / 8;
    // Each stream from its first sound on: at an eighth, never louder at its start.
    const auto playOnce = [&](GstAudioOutput &output, int expected) {
        Feed feed(output);
        QVERIFY(feed.ok());
        const qint64 started = MonitorTrace::now();
        QVERIFY(feed.to(GST_STATE_PLAYING));
        QTest::qWait(1200);
        const MonitorTrace::Block heard = monitor_->peaks(started, -1);
        QVERIFY2(heard.left > expected * 4 / 5 && heard.left < expected * 5 / 4 && heard.right > expected * 4 / 5
                     && heard.right < expected * 5 / 4,
                 qPrintable(report(heard) + QStringLiteral(", expected %1").arg(expected)));
    };
    // Each Feed dies at the end of playOnce, so each load is a new stream. The explicit failure
    // check is needed because QVERIFY inside the lambda returns only from the lambda.
    for (int load = 0; load < 2; ++load) {
        playOnce(jukebox, eighth);
        if (QTest::currentTestFailed())
            return;
    }
    // Another player of the program is not given the jukebox's remembered level.
    GstAudioOutput effects("effects-" + run);
    // Full level is expected, since the effects player never had its level changed and must not
    // get the jukebox's remembered 50.
    playOnce(effects, kFull);
    if (QTest::currentTestFailed())
        return;

    // The user halves the jukebox's stream in a mixer: we leave it, and keep the scale.
    {
        Feed feed(jukebox);
        QVERIFY(feed.to(GST_STATE_PLAYING));
        // 32768 per channel is the server value the jukebox's volume 50 is set to here.
        QVERIFY(waitFor([&] { return sinkInput(jukebox.streamId()).volumes == QList<int>{32768, 32768}; }));
        const int index = sinkInput(jukebox.streamId()).index;
        // A change right after the stream appeared is the server restoring another level
        // (PipeWire does it after we set ours): ours is set again.
        pactl({QStringLiteral("set-sink-input-volume"), QString::number(index), QStringLiteral("65536")});
        QTest::qWait(300);
        QVERIFY2(waitFor([&] { return sinkInput(jukebox.streamId()).volumes == QList<int>{32768, 32768}; }),
                 qPrintable(pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})));
        // Waiting out kRestoreWindowMs makes the next change count as the user's instead of a
        // restore.
        QTest::qWait(PulseStreamVolume::kRestoreWindowMs);
        // The user's halving to 16384 must stay, not be overwritten.
        pactl({QStringLiteral("set-sink-input-volume"), QString::number(index), QStringLiteral("16384")});
        QTest::qWait(500);
        QCOMPARE(sinkInput(jukebox.streamId()).volumes, (QList<int>{16384, 16384}));
        // Raising the player to 100 keeps the user's scale: 65536 × 16384 / 32768 = 32768.
        jukebox.setGains(GstAudioOutput::playerGains(100, 50));
        QVERIFY2(waitFor([&] { return sinkInput(jukebox.streamId()).volumes == QList<int>{32768, 32768}; }),
                 qPrintable(pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})));
    }
    // The earlier feed died at the end of the block, so this is a new stream. It must open at
    // 32768, which shows the user's scale outlives the stream it was set on.
    Feed next(jukebox);
    QVERIFY(next.to(GST_STATE_PLAYING));
    QVERIFY(waitFor([&] { return !sinkInput(jukebox.streamId()).volumes.isEmpty(); }));
    QTest::qWait(300);
    QCOMPARE(sinkInput(jukebox.streamId()).volumes, (QList<int>{32768, 32768}));
}

// A player that reloads opens its next stream while the last one is still going: the level
// reaches both, and still reaches the new one once the old one has gone.
void GstAudioOutputEndToEndTest::overlappingStreamsOfOnePlayerBothFollow()
{
    GstAudioOutput output("jukebox");
    output.setGains(GstAudioOutput::playerGains(50, 50));
    auto old = std::make_unique<Feed>(output);
    QVERIFY(old->to(GST_STATE_PLAYING));
    // Both streams share one stream id, so the old stream's index is noted while it is still the
    // only one.
    QVERIFY(waitFor([&] { return sinkInput(output.streamId()).index >= 0; }));
    const int oldIndex = sinkInput(output.streamId()).index;
    Feed next(output);
    QVERIFY(next.to(GST_STATE_PLAYING));
    const auto volumesOf = [](int index) {
        const QString all = pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")});
        // Volumes are looked up by index, not by stream id, to tell the two streams apart. The
        // text runs from that header to the next one, and the list comes back empty once the index
        // is gone.
        const QString block = all.section(QStringLiteral("Sink Input #%1\n").arg(index), 1, 1).section(QStringLiteral("Sink Input #"), 0, 0);
        static const QRegularExpression volume(QStringLiteral(R"(front-left:\s*(\d+)\s*/.*front-right:\s*(\d+)\s*/)"));
        const QRegularExpressionMatch m = volume.match(block);
        return m.hasMatch() ? QList<int>{m.captured(1).toInt(), m.captured(2).toInt()} : QList<int>{};
    };
    QTest::qWait(500);
    QCOMPARE(volumesOf(oldIndex), (QList<int>{32768, 32768}));
    // Pausing, waiting and then destroying the feed makes the old stream leave while the new one
    // plays.
    old->to(GST_STATE_PAUSED); // corked, then gone
    QTest::qWait(200);
    old.reset();
    QVERIFY(waitFor([&] { return volumesOf(oldIndex).isEmpty(); }));
    // With only the new stream left, volume 100 must reach it as 65536 on both channels.
    output.setGains(GstAudioOutput::playerGains(100, 50));
    QVERIFY2(waitFor([&] { return sinkInput(output.streamId()).volumes == QList<int>{65536, 65536}; }),
             qPrintable(pactl({QStringLiteral("list"), QStringLiteral("sink-inputs")})));
}

void GstAudioOutputEndToEndTest::deckVolumeHeardAtOnce()
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    QVERIFY(writeTones(wav, {{20.0, 440}}));
    GstDeckPlayer deck("deck1");
    deck.setVolume(100);
    QVERIFY(deck.load(wav));
    QVERIFY(deck.play());
    // A position past 2.5 s leaves the sink's buffer full before the reference is taken, as in the
    // output tests.
    QVERIFY(waitFor([&] { return deck.position().value_or(0) > 2.5; }));
    const qint64 before = MonitorTrace::now();
    QTest::qWait(300);
    QVERIFY2(monitor_->peaks(before, -1).left > kFull * 9 / 10, qPrintable(report(monitor_->peaks(before, -1))));

    const qint64 changed = MonitorTrace::now();
    // A quarter of 16384 is 4096. The first block under 5461 must come within 50 ms, and the
    // settled level must be within 409 of 4096.
    deck.setVolume(25); // straight percentages: a quarter of the amplitude
    QTest::qWait(1000);
    const std::optional<MonitorTrace::Block> heard =
        monitor_->first(changed, [&](const MonitorTrace::Block &b) { return b.left < kFull / 3; });
    QVERIFY2(heard, "the change was not heard within a second");
    const qint64 delayMs = (heard->atUs - changed) / kMs;
    qInfo("deck volume heard after %lld ms", delayMs);
    QVERIFY2(delayMs <= 50, qPrintable(QString::number(delayMs)));
    const MonitorTrace::Block after = monitor_->peaks(changed + 200 * kMs, -1);
    QVERIFY2(qAbs(after.left - kFull / 4) < kFull / 40, qPrintable(report(after)));

    // Loading another track (or none) silences the old one at once, queued sound and all.
    const qint64 freed = MonitorTrace::now();
    // Freeing must silence sound already queued in the sink within 100 ms, and no louder block may
    // follow.
    deck.free();
    QTest::qWait(1000);
    const std::optional<MonitorTrace::Block> quiet =
        monitor_->first(freed, [](const MonitorTrace::Block &b) { return b.left < 64 && b.right < 64; });
    QVERIFY2(quiet, "still heard a second after the stream was freed");
    QVERIFY2(quiet->atUs - freed <= 100 * kMs, qPrintable(QString::number((quiet->atUs - freed) / kMs)));
    QVERIFY2(monitor_->peaks(quiet->atUs, -1).left < 64, qPrintable(report(monitor_->peaks(quiet->atUs, -1))));
}

// The strips show what is heard, not what the sink holds ahead: the spectrum turns from a
// 1 kHz tone to a 4 kHz one when the monitor does.
void GstAudioOutputEndToEndTest::deckSpectrumIsWhatIsHeardNow()
{
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("twotones.wav"));
    QVERIFY(writeTones(wav, {{3.0, 1000}, {3.0, 4000}}));
    GstDeckPlayer deck("deck2");
    QVERIFY(deck.load(wav));
    const qint64 started = MonitorTrace::now();
    QVERIFY(deck.play());
    // A bin maps to index × kRate / kFftSize Hz. Bin 0 is skipped, a loudest value at or below 0.1
    // counts as no tone (0), and a missing spectrum gives −1.
    const auto loudestHz = [&]() -> double {
        DeckPlayer::Spectrum bins{};
        if (!deck.spectrum(bins))
            return -1;
        const auto top = std::max_element(bins.begin() + 1, bins.end());
        return *top > 0.1f ? double(top - bins.begin()) * GstDeckPlayer::kRate / GstDeckPlayer::kFftSize : 0;
    };
    bool sawLow = false;
    qint64 spectrumTurned = 0;
    // This polls about every 5 ms for up to 8 s. The turn is recorded only after a 1 kHz reading
    // was seen, and it is the first reading above 3 kHz after that.
    QVERIFY(waitFor([&] {
        const double hz = loudestHz();
        if (hz > 500 && hz < 1500)
            sawLow = true;
        else if (sawLow && hz > 3000)
            spectrumTurned = MonitorTrace::now();
        QTest::qWait(5);
        return spectrumTurned != 0;
    }, 8000));
    std::optional<MonitorTrace::Block> heardTurn;
    QVERIFY(waitFor([&] {
        // The heard turn is the first monitor block above 3 kHz at over half of full level,
        // searched from the start of play.
        heardTurn = monitor_->first(started, [](const MonitorTrace::Block &b) { return b.hz > 3000 && b.left > kFull / 2; });
        return heardTurn.has_value();
    }));
    // The gap is signed: positive when the spectrum turned after the monitor. Either direction
    // must stay within 60 ms.
    const qint64 gapMs = (spectrumTurned - heardTurn->atUs) / kMs;
    qInfo("spectrum turned %lld ms after the monitor", gapMs);
    QVERIFY2(qAbs(gapMs) <= 60, qPrintable(QString::number(gapMs)));
}

void GstAudioOutputEndToEndTest::pathFollowsTheSink_data()
{
    QTest::addColumn<QByteArray>("sink");
    QTest::addColumn<bool>("onServer");
    // Only the rows going through the default server, with the default sink or the null sink,
    // expect the server path. An explicit server= setting or any other sink puts the level in the
    // pipeline.
    const QByteArray server = qgetenv("PULSE_SERVER");
    QTest::newRow("default") << QByteArray() << true;
    QTest::newRow("pulsesink on the null sink") << "pulsesink device=" + nullSink_ << true;
    QTest::newRow("pulsesink on a named server") << "pulsesink server=" + server << false;
    QTest::newRow("another sink") << QByteArray("fakesink sync=false signal-handoffs=true") << false;
}

// Off the server the level lives in the samples, at the same heard law.
void GstAudioOutputEndToEndTest::pathFollowsTheSink()
{
    QFETCH(QByteArray, sink);
    QFETCH(bool, onServer);
    qputenv("VANTREL_AUDIO_SINK", sink);
    GstAudioOutput output("effects");
    output.setGains(GstAudioOutput::playerGains(50, 0));
    Feed feed(output);
    QVERIFY(feed.ok());
    QCOMPARE(output.path(), onServer ? GstAudioOutput::Path::Server : GstAudioOutput::Path::InPipeline);
    // Only fakesink gives a handoff signal for reading samples. The other rows end after the path
    // check.
    if (!sink.startsWith("fakesink"))
        return;
    struct Peaks
    {
        // These are atomic because handoff runs on the pipeline's streaming thread while the test
        // thread reads them.
        std::atomic<int> left{0}, right{0}, buffers{0};
    } peaks;
    // The tone comes as 16-bit stereo, which every element of the chain keeps.
    g_signal_connect(output.sink(), "handoff", G_CALLBACK(+[](GstElement *, GstBuffer *buffer, GstPad *, gpointer data) {
                         auto *p = static_cast<Peaks *>(data);
                         GstMapInfo map;
                         if (!gst_buffer_map(buffer, &map, GST_MAP_READ))
                             return;
                         const auto *samples = reinterpret_cast<const qint16 *>(map.data);
                         // map.size / 2 is the count of 16-bit samples, interleaved left then
                         // right. i + 1 < count makes sure each step has a full pair.
                         for (gsize i = 0; i + 1 < map.size / 2; i += 2) {
                             p->left = qMax(p->left.load(), qAbs(int(samples[i])));
                             p->right = qMax(p->right.load(), qAbs(int(samples[i + 1])));
                         }
                         gst_buffer_unmap(buffer, &map);
                         ++p->buffers;
                     }),
                     &peaks);
    QVERIFY(feed.to(GST_STATE_PLAYING));
    QVERIFY(waitFor([&] { return peaks.buffers > 10; }));
    // The pipeline is stopped before the peaks are read, so no handoff runs during the checks.
    feed.to(GST_STATE_NULL);
    const int eighth = kFull / 8;
    // Volume 50 in the samples follows the same law as on the server: left must lie within
    // 1843..2252 around 2048, and right must be exactly 0 with the balance fully left.
    QVERIFY2(peaks.left > eighth * 9 / 10 && peaks.left < eighth * 11 / 10 && peaks.right == 0,
             qPrintable(QStringLiteral("left %1, right %2").arg(peaks.left.load()).arg(peaks.right.load())));
}

QTEST_MAIN(GstAudioOutputEndToEndTest)
#include "gstaudiooutpute2etest.moc"
