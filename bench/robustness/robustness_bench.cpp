// Figures for the failure cases a careless user or a hostile file brings:
//   startup  — start-up to the first painted window with a 100,000-entry playlist and with a
//              50 MB garbage Registry.dat (about 614,000 entries);
//   loads    — resident memory of one player after 500 loads of a short file (fake sink);
//   stall    — the longest "STOP" (what search playback runs every 850 ms), with the
//              system's own mixer check and CD scan.
// Usage: robustness_bench startup|loads|stall  (from a build folder; `stall` wants a sound
// server, e.g. scripts/nullsink.sh's start_null_sink). Prints milliseconds and KiB.
#include "app/form1.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transport.h"
#include "platform/gstmediaplayer.h"
#include "platform/platform.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>
#include <random>

namespace {

QString g_home;

// Copies the files of the program folder beside the executable, except the vantrel binary and any
// Registry file, so each home starts with no playlist of its own; the QTemporaryDir must outlive
// everything that uses VANTREL_HOME.
void makeHome(QTemporaryDir &dir)
{
    const QDir program(QCoreApplication::applicationDirPath() + QStringLiteral("/../program"));
    for (const QString &name : program.entryList(QDir::Files))
        if (name != QLatin1String("vantrel") && !name.startsWith(QLatin1String("Registry")))
            QFile::copy(program.filePath(name), dir.filePath(name));
    qputenv("VANTREL_HOME", dir.path().toUtf8());
    g_home = dir.path();
}

class PaintWatch : public QObject
{
public:
    bool painted = false;
    // Records that a Paint event reached the watched object and returns false, so the event is
    // still delivered.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

struct StartUpTimes
{
    double firstPaintMs = 0;
    double listInMs = 0; // until the playlist holds the file's entries
};

// Milliseconds from the start of start-up to the window's first paint, and to the
// playlist filled (a large file is read while the window runs).
StartUpTimes startUpMs(const QByteArray &registry)
{
    // The home and its Registry.dat vanish when this function returns, after shutDown.
    QTemporaryDir dir;
    makeHome(dir);
    QFile f(dir.filePath(QStringLiteral("Registry.dat")));
    f.open(QIODevice::WriteOnly);
    f.write(registry);
    f.close();
    QElapsedTimer t;
    // Timing starts before Form1 is built, so construction and startUp are counted.
    t.start();
    Form1 form(makeSystemPlatform());
    PaintWatch watch;
    form.installEventFilter(&watch);
    form.startUp();
    form.resize(1920, 1080);
    form.show();
    StartUpTimes times;
    // Polls in slices of at most 5 ms; the 600,000 ms cap keeps a window that never paints from
    // hanging the bench, and the figure is then the cap, not a paint.
    while (!watch.painted && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.firstPaintMs = t.nsecsElapsed() / 1e6;
    // Stops once the playlist holds at least one entry; a file that yields none runs to the cap.
    while (form.jukebox().playlist->count() == 0 && t.elapsed() < 600000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    times.listInMs = t.nsecsElapsed() / 1e6;
    form.shutDown();
    return times;
}

void startup()
{
    QByteArray clean;
    for (int i = 0; i < 100000; ++i)
        clean += QStringLiteral("\"/home/user/Music/Artist %1/Album %2/%3 - Track.mp3\"\r\n")
                     .arg(i % 400).arg(i % 37).arg(i).toUtf8();
    QByteArray garbage;
    // 50 << 20 is 52,428,800 bytes.
    garbage.reserve(50 << 20);
    // A fixed seed makes the same garbage on every run of the bench.
    std::mt19937 random(8);
    while (garbage.size() < (50 << 20)) {
        // Lines of 40 to 119 random bytes; CR, LF, quote and comma become 'x', so no byte can act
        // as a line break, quote or comma, and each line ends only at the added CRLF.
        const int length = 40 + int(random() % 80);
        for (int i = 0; i < length; ++i) {
            char c = char(random() % 256);
            if (c == '\r' || c == '\n' || c == '"' || c == ',')
                c = 'x';
            garbage += c;
        }
        garbage += "\r\n";
    }
    // Clean list first, then the garbage, each in a fresh home.
    const StartUpTimes ordinary = startUpMs(clean);
    const StartUpTimes large = startUpMs(garbage);
    std::printf("start-up to first paint, 100,000 entries: %.0f ms (list in at %.0f ms)\n", ordinary.firstPaintMs,
                ordinary.listInMs);
    std::printf("start-up to first paint, 50 MB garbage:   %.0f ms (list in at %.0f ms)\n", large.firstPaintMs,
                large.listInMs);
    std::printf("garbage over ordinary: %+.0f ms to first paint\n", large.firstPaintMs - ordinary.firstPaintMs);
}

long rssKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    status.open(QIODevice::ReadOnly);
    // VmRSS is in kB; mid(6) drops "VmRSS:" and the first token is the number. Returns 0 if the
    // line is missing.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

void writeWav(const QString &path)
{
    // 4,410 frames, a tenth of a second; each frame is two 16-bit samples, 4 bytes.
    const int rate = 44100, frames = rate / 10;
    QByteArray data(frames * 4, '\0');
    auto *p = reinterpret_cast<qint16 *>(data.data());
    for (int i = 0; i < frames; ++i)
        p[2 * i] = p[2 * i + 1] = qint16(8000 * std::sin(2 * M_PI * 440 * i / rate));
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    auto le32 = [&](quint32 v) { f.write(reinterpret_cast<const char *>(&v), 4); };
    auto le16 = [&](quint16 v) { f.write(reinterpret_cast<const char *>(&v), 2); };
    // The 44-byte WAV header: RIFF size 36 plus data, a 16-byte fmt chunk, PCM format 1, 2
    // channels, 44,100 Hz, 176,400 bytes per second, block align 4, 16 bits. Values are written
    // from memory as they lie, so the header is little-endian only on a little-endian host.
    f.write("RIFF"); le32(36 + data.size()); f.write("WAVEfmt "); le32(16); le16(1); le16(2);
    le32(rate); le32(rate * 4); le16(4); le16(16); f.write("data"); le32(data.size()); f.write(data);
}

void loads()
{
    // Set before the player is built; sync=false lets the sink take data without waiting on the
    // clock.
    qputenv("VANTREL_AUDIO_SINK", "fakesink sync=false");
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("tone.wav"));
    writeWav(wav);
    GstMediaPlayer player;
    const auto playOnce = [&] {
        player.setUrl(wav);
        QElapsedTimer t;
        t.start();
        while (player.playState() != MediaPlayer::PlayState::Stopped && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    };
    // Twenty warm-up loads keep one-time allocations out of the before/after difference.
    for (int i = 0; i < 20; ++i)
        playOnce();
    const long before = rssKiB();
    for (int i = 0; i < 500; ++i)
        playOnce();
    const long after = rssKiB();
    std::printf("resident memory after 20 loads: %ld KiB, after 500 more: %ld KiB (%+ld KiB)\n", before, after,
                after - before);
}

void stall()
{
    QTemporaryDir dir;
    makeHome(dir);
    Form1 form(makeSystemPlatform());
    form.startUp();
    double longest = 0, total = 0;
    constexpr int kRuns = 40;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer t;
        t.start();
        // Only the stop call is timed.
        form.transport().stop();
        const double ms = t.nsecsElapsed() / 1e6;
        longest = std::max(longest, ms);
        total += ms;
        QElapsedTimer pause;
        pause.start();
        // 20 ms of event processing between stops lets queued work run outside the measurement.
        while (pause.elapsed() < 20)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::printf("STOP on the UI thread over %d runs: longest %.2f ms, mean %.2f ms\n", kRuns, longest, total / kRuns);
    form.shutDown();
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // With no argument the mode is startup; an unknown mode prints the usage and still returns 0.
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray("startup");
    if (mode == "startup")
        startup();
    else if (mode == "loads")
        loads();
    else if (mode == "stall")
        stall();
    else
        std::fprintf(stderr, "usage: robustness_bench startup|loads|stall\n");
    return 0;
}
