// DJ figures, each beside a baseline measured in the same run:
//   dj_bench tick <file>             one Timer200 tick (two spectra, both strips), in µs,
//                                    beside the 1 ms budget
//   dj_bench firstsound <file>       double-click on a deck row to first sound at the null
//                                    sink, beside a bare playbin started from nothing
//   dj_bench play <seconds> <a> <b>  both decks playing with the panel shown; prints the
//                                    process's CPU seconds and peak memory (the script sets
//                                    them beside two bare playbins)
#include "app/form1.h"
#include "dj/deckengine.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "dj/djview.h"
#include "dj/spectrumstrips.h"
#include "monitorpeaks.h"
#include "platform/gstdeckbackend.h"
#include "support/namedwidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cstdio>
#include <gst/gst.h>
#include <sys/resource.h>

namespace {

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
    void setStrip(int, const QImage &) override {}
};

// Runs the event loop for `ms`, idle between events as the program itself would be.
void pump(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

int tick(const QString &file)
{
    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");
    GstDeckBackend backend;
    backend.start();
    DeckEngine engine(backend);
    NoView view;
    SpectrumStrips strips(engine, view);
    engine.load(1, file);
    engine.load(2, file);
    engine.play(1);
    engine.play(2);
    pump(800);
    constexpr int kTicks = 2000;
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < kTicks; ++i)
        strips.tick();
    const double us = t.nsecsElapsed() / 1000.0 / kTicks;
    std::printf("Timer200 tick: %.1f us (budget 1000 us, ratio %.3f)\n", us, us / 1000);
    return 0;
}

qint64 untilSound(MonitorPeaks &peaks, const QElapsedTimer &since)
{
    while (since.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (peaks.takePeak() > 1000)
            return since.elapsed();
    }
    return -1;
}

int firstSound(const QString &file)
{
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    if (sink.isEmpty()) {
        std::fprintf(stderr, "VANTREL_NULL_SINK is not set\n");
        return 2;
    }
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + sink);
    MonitorPeaks peaks(sink + ".monitor");
    peaks.start();
    pump(500);

    constexpr int kRuns = 5;
    QList<qint64> ours, bare;
    Form1 form(makeSystemPlatform());
    form.finishBuilding(); // as the start-up does before the window shows
    form.show();
    DjDesk &desk = form.djDesk();
    desk.engine().start();
    desk.open();
    desk.mixer().addToList(1, file);
    QTreeWidget *list = desk.panel()->trackList(1);
    const QPoint row = list->visualItemRect(list->topLevelItem(0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    for (int run = 0; run < kRuns; ++run) {
        desk.engine().load(1, QString()); // silence, and no stream
        pump(400);
        peaks.take();
        QElapsedTimer t;
        t.start();
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
        ours << untilSound(peaks, t);

        desk.engine().load(1, QString());
        pump(400);
        gchar *uri = gst_filename_to_uri(file.toLocal8Bit().constData(), nullptr);
        const QByteArray line = "playbin uri=" + QByteArray(uri) + " audio-sink=\"pulsesink device=" + sink + "\"";
        g_free(uri);
        peaks.take();
        t.restart();
        GstElement *playbin = gst_parse_launch(line.constData(), nullptr);
        gst_element_set_state(playbin, GST_STATE_PLAYING);
        bare << untilSound(peaks, t);
        gst_element_set_state(playbin, GST_STATE_NULL);
        gst_object_unref(playbin);
    }
    std::sort(ours.begin(), ours.end());
    std::sort(bare.begin(), bare.end());
    const qint64 a = ours[kRuns / 2], b = bare[kRuns / 2];
    std::printf("double-click to first sound, median of %d: deck %lld ms, bare playbin %lld ms, ratio %.2f (goal: under 150 ms)\n",
                kRuns, qlonglong(a), qlonglong(b), b > 0 ? double(a) / b : 0.0);
    return 0;
}

int play(int seconds, const QString &a, const QString &b)
{
    Form1 form(makeSystemPlatform());
    form.finishBuilding(); // as the start-up does before the window shows
    form.setGeometry(form.screen()->geometry());
    form.showFullScreen();
    DjDesk &desk = form.djDesk();
    desk.engine().start();
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42")), Qt::LeftButton);
    desk.mixer().addToList(1, a);
    desk.mixer().addToList(2, b);
    desk.mixer().playFile(1, 1);
    desk.mixer().playFile(2, 1);
    pump(seconds * 1000);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
    std::printf("%.2f %ld\n", cpu, usage.ru_maxrss);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == QStringLiteral("tick"))
        return tick(args[2]);
    if (args.size() >= 3 && args[1] == QStringLiteral("firstsound"))
        return firstSound(args[2]);
    if (args.size() >= 5 && args[1] == QStringLiteral("play"))
        return play(args[2].toInt(), args[3], args[4]);
    std::fprintf(stderr, "usage: dj_bench tick <file> | firstsound <file> | play <seconds> <a> <b>\n");
    return 2;
}
