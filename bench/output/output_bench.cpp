// The output path's figures, on the null sink that the script starts:
//   output_bench respond <rounds>           a tone on one output: volume 100 -> 50 and balance
//                                           centre -> left, then pause; for each, the time
//                                           until the change is heard on the sink's monitor (ms)
//   output_bench decks <seconds> <a> <b>    both decks playing; prints the whole process's CPU
//                                           ticks and voluntary context switches (all threads)
// VANTREL_AUDIO_SINK picks the path as in the program: "pulsesink device=..." the server
// path, with "server=..." the in-pipeline path with the short buffer, as before.
#include "monitortrace.h"
#include "platform/gstaudiooutput.h"
#include "platform/gstdeckplayer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <gst/gst.h>
#include <optional>
#include <unistd.h>

namespace {

void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// CPU ticks (user + system) and voluntary context switches of every thread of this process.
std::pair<long long, long long> usage()
{
    long long ticks = 0, switches = 0;
    QFile stat(QStringLiteral("/proc/self/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = stat.readAll().split(')').value(1).trimmed().split(' ');
        ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong(); // utime, stime
    }
    const QStringList tasks = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(task));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("voluntary_ctxt_switches:"))
                switches += line.mid(24).trimmed().toLongLong();
    }
    return {ticks, switches};
}

qint64 median(QList<qint64> v)
{
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

int respond(int rounds)
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    MonitorTrace monitor(nullSink + ".monitor");
    if (!monitor.start())
        return 1;
    pump(500);
    GstAudioOutput output("bench");
    GstElement *pipeline = gst_pipeline_new(nullptr);
    GstElement *tone = gst_parse_bin_from_description(
        "audiotestsrc wave=sine freq=440 volume=0.5 ! audio/x-raw,format=S16LE,rate=44100,channels=2", TRUE, nullptr);
    GstElement *tail = output.makeTail();
    gst_bin_add_many(GST_BIN(pipeline), tone, tail, nullptr);
    gst_element_link(tone, tail);
    QList<qint64> level, balance, pause;
    const auto heardAfter = [&](qint64 from, const std::function<bool(const MonitorTrace::Block &)> &test) -> qint64 {
        pump(2500);
        const std::optional<MonitorTrace::Block> b = monitor.first(from, test);
        return b ? (b->atUs - from) / 1000 : 9999;
    };
    for (int round = 0; round < rounds; ++round) {
        output.setGains(GstAudioOutput::playerGains(100, 50));
        gst_element_set_state(pipeline, GST_STATE_PLAYING);
        pump(2500); // the buffer full
        qint64 at = MonitorTrace::now();
        output.setGains(GstAudioOutput::playerGains(50, 50));
        level << heardAfter(at, [](const MonitorTrace::Block &b) { return b.left < 16384 / 5; });
        at = MonitorTrace::now();
        output.setGains(GstAudioOutput::playerGains(50, 0));
        balance << heardAfter(at, [](const MonitorTrace::Block &b) { return b.right < 100 && b.left > 1000; });
        at = MonitorTrace::now();
        gst_element_set_state(pipeline, GST_STATE_PAUSED);
        pause << heardAfter(at, [](const MonitorTrace::Block &b) { return b.left < 64 && b.right < 64; });
        gst_element_set_state(pipeline, GST_STATE_READY);
    }
    gst_element_set_state(pipeline, GST_STATE_NULL);
    gst_object_unref(pipeline);
    const auto list = [](const QList<qint64> &v) {
        QStringList s;
        for (qint64 x : v)
            s << QString::number(x);
        return s.join(QLatin1Char(' '));
    };
    std::printf("%s path: volume heard after %lld ms (%s), balance %lld ms (%s), pause silent after %lld ms (%s)\n",
                output.path() == GstAudioOutput::Path::Server ? "server" : "in-pipeline", median(level),
                qPrintable(list(level)), median(balance), qPrintable(list(balance)), median(pause),
                qPrintable(list(pause)));
    return 0;
}

int decks(int seconds, const QString &a, const QString &b)
{
    GstDeckPlayer one("deck1"), two("deck2");
    one.setVolume(80);
    two.setVolume(60);
    if (!one.load(a) || !two.load(b))
        return 1;
    one.play();
    two.play();
    pump(2000); // started and settled
    const auto [ticks0, switches0] = usage();
    pump(seconds * 1000);
    const auto [ticks1, switches1] = usage();
    std::printf("%lld %lld\n", ticks1 - ticks0, switches1 - switches0);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QStringLiteral("respond"))
        return respond(args[2].toInt());
    if (args.size() >= 5 && args[1] == QStringLiteral("decks"))
        return decks(args[2].toInt(), args[3], args[4]);
    std::fprintf(stderr, "usage: output_bench respond <rounds> | decks <seconds> <a> <b>\n");
    return 2;
}
