// Start-up to first sound: records the sink's monitor and notes when the first loud
// sample arrives after the program was started. Peak memory is VmHWM after a second of
// sound. Needs a PulseAudio server whose default sink has a monitor (run.sh starts one).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <functional>
#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <vector>

namespace {

// Written from the appsink's streaming thread and polled by measure() on the main thread, hence
// atomic; -1 means no loud sample since the last reset.
std::atomic<qint64> g_firstLoudNs{-1};
// One time base for both the launch time and the first loud sample, so their difference is the
// start-up time.
QElapsedTimer g_clock;

GstFlowReturn onSample(GstAppSink *sink, gpointer)
{
    GstSample *sample = gst_app_sink_pull_sample(sink);
    if (!sample)
        return GST_FLOW_ERROR;
    GstMapInfo map;
    GstBuffer *buffer = gst_sample_get_buffer(sample);
    // Scans only until a loud sample is recorded; later buffers are still pulled and dropped,
    // which keeps the capture flowing between runs.
    if (g_firstLoudNs.load() < 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
        const auto *s = reinterpret_cast<const qint16 *>(map.data);
        // The caps fix S16LE stereo, so map.size / 2 interleaved samples are checked; 1000 sits
        // well below the tone's 12000 peak.
        for (gsize i = 0; i < map.size / 2; ++i)
            if (std::abs(int(s[i])) > 1000) {
                // Stamped when the buffer reaches the appsink, so the reading includes the
                // capture's own buffering.
                g_firstLoudNs = g_clock.nsecsElapsed();
                break;
            }
        gst_buffer_unmap(buffer, &map);
    }
    gst_sample_unref(sample);
    return GST_FLOW_OK;
}

void writeTone(const QString &path, int seconds)
{
    // 4 bytes per stereo 16-bit frame: 5 seconds gives 220500 frames, or 882000 bytes of data.
    const int rate = 44100, frames = rate * seconds;
    QByteArray data;
    data.resize(frames * 4);
    auto *p = reinterpret_cast<qint16 *>(data.data());
    for (int i = 0; i < frames; ++i)
        p[2 * i] = p[2 * i + 1] = qint16(12000 * std::sin(2 * M_PI * 440 * i / rate));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    auto le32 = [&](quint32 v) { f.write(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [&](quint16 v) { f.write(reinterpret_cast<const char *>(&v), 2); };
    // A 44-byte header: the RIFF size is 36 plus the data size, fmt has 16 bytes, PCM (1), 2
    // channels, 176400 bytes per second, block align 4 and 16 bits.
    f.write("RIFF"); le32(36 + data.size()); f.write("WAVEfmt "); le32(16); le16(1); le16(2);
    le32(rate); le32(rate * 4); le16(4); le16(16); f.write("data"); le32(data.size()); f.write(data);
}

// Reads the peak resident size in kB from a line like "VmHWM:  12345 kB"; -1 when the process is
// gone or the line is absent.
qint64 peakKiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

struct Run
{
    double firstSoundMs = -1;
    double peakMiB = -1;
};

Run measure(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    // Reset before launching, so a loud sample from an earlier run cannot count for this one.
    g_firstLoudNs = -1;
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    // Taken before start(), so the cost of creating the process is part of the time.
    const qint64 start = g_clock.nsecsElapsed();
    p.start(program, args);
    Run run;
    // Polls every millisecond for up to 10 s; with no loud sample in that time, firstSoundMs stays
    // -1.
    while (g_clock.nsecsElapsed() - start < qint64(10e9)) {
        if (g_firstLoudNs.load() >= 0) {
            // Nanoseconds to milliseconds: 312000000 ns after start gives 312 ms.
            run.firstSoundMs = (g_firstLoudNs.load() - start) / 1e6;
            break;
        }
        QThread::msleep(1);
    }
    // Memory is read 1.5 s after first sound, or after the timeout, so the peak covers the
    // playing.
    QThread::msleep(1500);
    run.peakMiB = peakKiB(p.processId()) / 1024.0;
    p.terminate();
    // terminate() first, and kill() only if the program is still running 5 s later.
    if (!p.waitForFinished(5000))
        p.kill();
    p.waitForFinished(2000);
    QThread::msleep(300); // let the sink fall silent
    return run;
}

// Takes a copy, so sorting leaves the callers' lists in round order, which medianRoundRatio pairs
// by index. For an even count this is the upper middle: with 4 runs, index 2.
double median(std::vector<Run> runs)
{
    std::sort(runs.begin(), runs.end(), [](const Run &a, const Run &b) { return a.firstSoundMs < b.firstSoundMs; });
    return runs[runs.size() / 2].firstSoundMs;
}

// Each round runs the programs one after the other, so a round's ratio is less bent by a
// load that comes and goes than the ratio of medians.
double medianRoundRatio(const std::vector<Run> &runs, const std::vector<Run> &reference)
{
    // Run i of each list was taken in the same round; pairing stops at the shorter list. For
    // example, 300 ms against 150 ms gives 2.0.
    std::vector<double> ratios;
    for (size_t i = 0; i < runs.size() && i < reference.size(); ++i)
        ratios.push_back(runs[i].firstSoundMs / reference[i].firstSoundMs);
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

void report(const char *name, std::vector<Run> runs)
{
    std::vector<double> ms, mib;
    for (const Run &r : runs) {
        ms.push_back(r.firstSoundMs);
        mib.push_back(r.peakMiB);
    }
    // Times and memory are sorted apart, so a quartile's time and memory may come from different
    // runs. With 7 runs, q1, the median and q3 are indices 1, 3 and 5.
    std::sort(ms.begin(), ms.end());
    std::sort(mib.begin(), mib.end());
    std::printf("%-10s first sound: min %6.0f  q1 %6.0f  median %6.0f  q3 %6.0f  max %6.0f ms   peak memory: median %5.1f MiB (max %5.1f)\n",
                name, ms.front(), ms[ms.size() / 4], ms[ms.size() / 2], ms[ms.size() * 3 / 4], ms.back(),
                mib[mib.size() / 2], mib.back());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    gst_init(&argc, &argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: startup_bench <vantrel> [runs] [another vantrel, e.g. a baseline build]\n");
        return 2;
    }
    const QString vantrel = QString::fromLocal8Bit(argv[1]);
    // A count that is not a number makes atoi give 0, which is raised to 1; the default is 7.
    const int runs = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    const QString baseline = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    // The sink's name, to which ".monitor" is added to name the capture source.
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    if (sink.isEmpty()) {
        std::fprintf(stderr, "VANTREL_NULL_SINK is not set: run through startup_bench.sh\n");
        return 2;
    }

    // The program folder holds the font and the playlist, but no start-up sound, so the
    // first sound at the sink is the playlist's first entry.
    QTemporaryDir home;
    const QDir program = QFileInfo(vantrel).dir();
    for (const QString &name : program.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFile::copy(program.filePath(name), home.filePath(name));
    const QString tone = home.filePath(QStringLiteral("tone.wav"));
    writeTone(tone, 5);
    QFile registry(home.filePath(QStringLiteral("Registry.dat")));
    registry.open(QIODevice::WriteOnly);
    registry.write("\"" + tone.toUtf8() + "\"\r\n");
    registry.close();

    GError *error = nullptr;
    // The caps force the S16LE stereo 44100 Hz format that onSample reads as qint16. sync=false
    // hands each buffer on as soon as it arrives, without waiting on the clock.
    GstElement *capture = gst_parse_launch(
        QByteArray("pulsesrc device=" + sink + ".monitor buffer-time=20000 latency-time=5000 ! "
                   "audio/x-raw,format=S16LE,channels=2,rate=44100 ! appsink name=out sync=false").constData(),
        &error);
    if (!capture) {
        std::fprintf(stderr, "capture pipeline: %s\n", error ? error->message : "?");
        return 1;
    }
    // Returns a held reference, which is dropped at the end of main.
    GstElement *out = gst_bin_get_by_name(GST_BIN(capture), "out");
    GstAppSinkCallbacks callbacks = {};
    callbacks.new_sample = onSample;
    gst_app_sink_set_callbacks(GST_APP_SINK(out), &callbacks, nullptr, nullptr);
    // Started before the capture plays, so every reading shares one time base.
    g_clock.start();
    gst_element_set_state(capture, GST_STATE_PLAYING);
    // Lets the capture run before the first program is launched.
    QThread::msleep(500);

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_HOME"), home.path());
    const QString uri = QStringLiteral("file://") + tone;

    const QStringList bareArgs = {QStringLiteral("-q"), QStringLiteral("playbin"), QStringLiteral("uri=") + uri};
    // The sound server's first stream after it started comes out over a second late, and the
    // first run of each program reads its files from disk: a round nobody is timed on.
    measure(QStringLiteral("gst-launch-1.0"), bareArgs, env);
    measure(vantrel, {}, env);
    if (!baseline.isEmpty())
        measure(baseline, {}, env);

    std::vector<Run> ours, other, bare;
    for (int i = 0; i < runs; ++i) {
        // Turn about: the first program of a round starts slower, so each goes first in turn.
        std::vector<std::function<void()>> round = {
            [&] { ours.push_back(measure(vantrel, {}, env)); },
            [&] { bare.push_back(measure(QStringLiteral("gst-launch-1.0"), bareArgs, env)); }};
        if (!baseline.isEmpty())
            round.insert(round.begin() + 1, [&] { other.push_back(measure(baseline, {}, env)); });
        // With three programs, round 0 runs vantrel, baseline, playbin; round 1 runs baseline,
        // playbin, vantrel; round 2 runs playbin, vantrel, baseline.
        std::rotate(round.begin(), round.begin() + i % round.size(), round.end());
        for (const auto &step : round)
            step();
    }
    std::printf("%d runs each, first playlist entry (a 440 Hz tone) to the null sink's monitor\n", runs);
    report("vantrel", ours);
    if (!other.empty())
        report("baseline", other);
    report("playbin", bare);
    std::printf("ratio of medians to playbin: vantrel %.2fx", median(ours) / median(bare));
    if (!other.empty())
        std::printf(", baseline %.2fx", median(other) / median(bare));
    std::printf("\nmedian of each round's ratio to playbin: vantrel %.2fx", medianRoundRatio(ours, bare));
    if (!other.empty())
        std::printf(", baseline %.2fx; vantrel to baseline %.3fx", medianRoundRatio(other, bare),
                    medianRoundRatio(ours, other));
    std::printf("\n");

    // The pipeline is stopped before the references are dropped.
    gst_element_set_state(capture, GST_STATE_NULL);
    gst_object_unref(out);
    gst_object_unref(capture);
    return 0;
}
