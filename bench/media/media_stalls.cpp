// The longest stall of the UI thread while the DJ panel opens (a silent input and, when
// $VANTREL_NULL_SINK names a null sink, its monitor) and while takes start right after a
// stop. A 1 ms heartbeat timer runs on the UI thread; a stall is the longest gap between two
// of its ticks, from just before the action until 2 s after it, plus how long the action's
// own call took. Run from a build folder: bench/media_stalls [rounds].

#include "app/form1.h"
#include "platform/gstcapturedevice.h"
#include "platform/gstrecorder.h"
#include "support/namedwidgets.h"
#include "testplatform.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

struct Stall
{
    qint64 callMs = 0;
    qint64 longestGapMs = 0;
};

Stall measure(const std::function<void()> &action)
{
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0, longest = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    heartbeat.start(1);
    QTest::qWait(200);
    longest = 0;
    QElapsedTimer call;
    call.start();
    action();
    const qint64 callMs = call.elapsed();
    QTest::qWait(2000);
    return {callMs, std::max(longest, callMs)};
}

void report(const char *what, const std::vector<Stall> &rounds)
{
    qint64 call = 0, gap = 0;
    for (const Stall &s : rounds) {
        call = std::max(call, s.callMs);
        gap = std::max(gap, s.longestGapMs);
    }
    std::printf("%-44s longest call %4lld ms, longest UI stall %4lld ms (%zu rounds)\n", what, (long long)call,
                (long long)gap, rounds.size());
}

void djPanel(const char *what, int rounds)
{
    std::vector<Stall> stalls;
    for (int i = 0; i < rounds; ++i) {
        TestPlatform tp;
        Platform platform = tp.take();
        platform.capture = std::make_unique<GstCaptureDevice>();
        Form1 form(std::move(platform));
        form.show();
        QTest::qWait(300);
        auto *button = NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42"));
        stalls.push_back(measure([&] { button->click(); }));
    }
    report(what, stalls);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    if (qEnvironmentVariableIsEmpty("VANTREL_AUDIO_SINK"))
        qputenv("VANTREL_AUDIO_SINK", "fakesink sync=true");

    qputenv("VANTREL_CAPTURE_DEVICE", "appsrc is-live=true format=time "
                                      "caps=audio/x-raw,format=S16LE,layout=interleaved,rate=44100,channels=2");
    djPanel("DJ MIX, an input that gives nothing", rounds);
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    if (!sink.isEmpty()) {
        qputenv("VANTREL_CAPTURE_DEVICE", sink + ".monitor");
        djPanel("DJ MIX, the null sink's monitor", rounds);
    }

    // A take, stopped, and the next one started at once, from a live test tone.
    qputenv("VANTREL_CAPTURE_DEVICE", "audiotestsrc is-live=true wave=sine");
    QTemporaryDir dir;
    GstRecorder recorder;
    std::vector<Stall> first, next;
    for (int i = 0; i < rounds; ++i) {
        RecordSettings s;
        s.format = RecordFormat::Mp3;
        s.outputFile = dir.filePath(QStringLiteral("take%1.mp3").arg(i));
        QString error;
        first.push_back(measure([&] { recorder.start(s, &error); }));
        recorder.stop();
        s.outputFile = dir.filePath(QStringLiteral("next%1.mp3").arg(i));
        next.push_back(measure([&] { recorder.start(s, &error); }));
        recorder.stop();
        QTest::qWait(500);
    }
    report("a take started", first);
    report("a take started right after a stop", next);
    return 0;
}
