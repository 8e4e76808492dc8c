// What the VU meter costs: CPU of the whole program with the DJ panel open, the meter
// stopped (the baseline), listening to silence and listening to music, in alternating
// rounds. The meter's input is $VANTREL_CAPTURE_DEVICE (run.sh points it at a null sink's
// monitor); music is pink noise that `gst-launch-1.0` plays into $VANTREL_NULL_SINK from a
// process of its own, so its cost is not counted here.

#include "app/form1.h"
#include "capture/waveinrecorder.h"
#include "controls/meter/meter.h"
#include "dj/djdesk.h"
#include "dj/meterinput.h"
#include "support/namedwidgets.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Sums user and system CPU time of every thread of this process, in seconds.
double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    // Seconds and microseconds are added separately. For example, 2 s 600000 µs plus 1 s 500000 µs
    // gives 3 + 1.1 = 4.1.
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures
{
    // 100 means one core fully busy over the measured interval.
    double cpuPercent = 0; // of one core
    double buffersPerSecond = 0;
    double movesPerSecond = 0;
};

// Takes a copy, so sorting leaves the caller's list as it was. An even count averages the middle
// two, so {1,3,4,9} gives 3.5, and an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Both values are at least 1, so a non-number (atoi gives 0) becomes 1. The defaults are 3
    // rounds of 10 s.
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    if (sink.isEmpty() || qEnvironmentVariableIsEmpty("VANTREL_CAPTURE_DEVICE")) {
        std::fprintf(stderr, "set VANTREL_NULL_SINK and VANTREL_CAPTURE_DEVICE (run meter_bench.sh)\n");
        return 2;
    }

    Form1 form(makeSystemPlatform());

    form.finishBuilding(); // as the start-up does before the window shows
    form.show();
    // This click is expected to start the meter's input, which the isListening check below
    // confirms.
    NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42"))->click();
    Meter &meter = form.meter();
    MeterInput &input = form.djDesk().meterInput();
    if (!input.isListening()) {
        std::fprintf(stderr, "the meter's input did not open\n");
        return 1;
    }
    qint64 buffers = 0, moves = 0;
    QPoint last = meter.needleEnd(MeterSide::Left);
    // With a direct connection, the lambda runs in whichever thread emits GotData. It counts each
    // buffer, plus a move whenever the left needle's end point has changed.
    QObject::connect(&input.recorder(), &WaveInRecorder::GotData, &meter, [&] {
        ++buffers;
        if (meter.needleEnd(MeterSide::Left) != last) {
            last = meter.needleEnd(MeterSide::Left);
            ++moves;
        }
    }, Qt::DirectConnection);

    const auto run = [&](int ms) {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec();
    };
    // Resets the counters and divides by the measured wall time, not the requested one. For
    // example, 0.5 CPU s over 10 s gives 5 %.
    const auto measure = [&] {
        buffers = moves = 0;
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = cpuSeconds();
        run(seconds * 1000);
        const double s = wall.nsecsElapsed() / 1e9;
        return Figures{100 * (cpuSeconds() - cpu0) / s, buffers / s, moves / s};
    };

    std::vector<double> stopped, silence, music;
    Figures lastSilence, lastMusic;
    for (int round = 0; round < rounds; ++round) {
        // Each round goes stopped, then silence, then music. Each switch gets a settle period
        // before measuring so that its own cost is not counted.
        form.stopVuMeter();
        run(500);
        stopped.push_back(measure().cpuPercent);

        input.StartVU();
        run(500);
        lastSilence = measure();
        silence.push_back(lastSilence.cpuPercent);

        QProcess player;
        // The player is a separate process, so its CPU is not in getrusage(RUSAGE_SELF).
        player.start(QStringLiteral("gst-launch-1.0"),
                     {QStringLiteral("-q"), QStringLiteral("audiotestsrc"), QStringLiteral("wave=pink-noise"),
                      QStringLiteral("volume=0.5"), QStringLiteral("is-live=true"), QStringLiteral("!"),
                      QStringLiteral("audio/x-raw,channels=2"), QStringLiteral("!"), QStringLiteral("audioconvert"),
                      QStringLiteral("!"), QStringLiteral("pulsesink"), QStringLiteral("device=") + QString::fromUtf8(sink)});
        run(1000);
        lastMusic = measure();
        music.push_back(lastMusic.cpuPercent);
        // Killed so that the next round's stopped and silence phases hear nothing from it.
        player.kill();
        player.waitForFinished();
        std::printf("round %d: stopped %.2f %%, silence %.2f %%, music %.2f %% of one core\n", round + 1,
                    stopped.back(), silence.back(), music.back());
        // Flushed so each round's line appears at once even when stdout is a pipe.
        std::fflush(stdout);
    }
    form.stopVuMeter();

    // Only the CPU figures are medians. The buffer and move rates printed below come from the last
    // round alone.
    const double base = median(stopped), quiet = median(silence), loud = median(music);
    std::printf("\nDJ panel open, %d rounds of %d s, medians (CPU %% of one core, whole process):\n", rounds, seconds);
    std::printf("  meter stopped (baseline)   %6.2f %%\n", base);
    // The ratio prints 0 when the baseline is 0 rather than dividing by it.
    std::printf("  meter on silence           %6.2f %%   meter's share %+.2f %%   ratio %.2f   %.1f buffers/s, %.1f moves/s\n",
                quiet, quiet - base, base > 0 ? quiet / base : 0.0, lastSilence.buffersPerSecond, lastSilence.movesPerSecond);
    std::printf("  meter on music             %6.2f %%   meter's share %+.2f %%   ratio %.2f   %.1f buffers/s, %.1f moves/s\n",
                loud, loud - base, base > 0 ? loud / base : 0.0, lastMusic.buffersPerSecond, lastMusic.movesPerSecond);
    std::printf("  goal: the meter's share under 0.5 %% of one core\n");
    return 0;
}
