// The evening-long mix: the jukebox in shuffle and continuous mode (taking turns) over short
// tracks while the auto DJ mixes two lists of tracks shorter than its hand-over, so both
// decks reload every few seconds. Every `interval` seconds it prints the process's open
// descriptors, resident memory and CPU use, as a table.
//   soak_bench <seconds> <interval> <deck list A folder> <deck list B folder>
// The jukebox's playlist is the Registry.dat of $VANTREL_HOME (run.sh writes it).
#include "app/form1.h"
#include "dj/deckengine.h"
#include "dj/djdesk.h"
#include "dj/djmixer.h"
#include "jukebox/jukebox.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>
#include <unistd.h>

namespace {

constexpr int kModeTurnMs = 20000;

int openDescriptors() { return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size()) - 1; }

double residentMiB()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * double(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec / 1e6;
}

QStringList filesIn(const QString &folder)
{
    QStringList files;
    for (const QString &name : QDir(folder).entryList(QDir::Files, QDir::Name))
        files << folder + u'/' + name;
    return files;
}

const char *stateName(MediaPlayer::PlayState state)
{
    switch (state) {
    case MediaPlayer::PlayState::Playing: return "playing";
    case MediaPlayer::PlayState::Paused: return "paused";
    case MediaPlayer::PlayState::Stopped: return "stopped";
    case MediaPlayer::PlayState::Undefined: break;
    }
    return "-";
}

void click(Form1 &form, const char *name)
{
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QString::fromLatin1(name)), Qt::LeftButton);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5) {
        std::fprintf(stderr, "usage: soak_bench <seconds> <interval> <deck list A folder> <deck list B folder>\n");
        return 2;
    }
    const int seconds = args[1].toInt();
    const int interval = std::max(1, args[2].toInt());
    const QStringList deckA = filesIn(args[3]);
    const QStringList deckB = filesIn(args[4]);
    if (seconds <= 0 || deckA.isEmpty() || deckB.isEmpty()) {
        std::fprintf(stderr, "soak_bench: nothing to play\n");
        return 2;
    }

    Form1 form(makeSystemPlatform());
    if (!form.startUp()) // reads Registry.dat and presses NEXT
        return 1;
    form.setGeometry(form.screen()->geometry());
    form.showFullScreen();
    // The two modes exclude each other, and CONT ends after the last entry: they take turns.
    click(form, "Command30"); // SHUFFLE
    QTimer modes;
    QObject::connect(&modes, &QTimer::timeout, &form, [&form] {
        click(form, form.transport().shuffleOn() ? "Command31" : "Command30"); // CONT : SHUFFLE
    });
    modes.start(kModeTurnMs);

    DjDesk &desk = form.djDesk();
    click(form, "Command42"); // DJ MIX: the panel and the VU meter
    // The auto DJ stops at the end of a list: enough rounds for the whole run, with room.
    const int rounds = seconds / 2 / int(std::min(deckA.size(), deckB.size())) + 2;
    for (int r = 0; r < rounds; ++r) {
        for (const QString &f : deckA)
            desk.mixer().addToList(1, f);
        for (const QString &f : deckB)
            desk.mixer().addToList(2, f);
    }
    qint64 deckLoads = 0;
    const std::function<void()> afterLoad = desk.engine().afterLoad;
    desk.engine().afterLoad = [&deckLoads, afterLoad] {
        ++deckLoads;
        if (afterLoad)
            afterLoad();
    };
    desk.mixer().setAutoDj(true);
    desk.mixer().playFile(1, 1);

    // Jukebox tracks started, seen as the follower sees them.
    qint64 jukeboxTracks = 0;
    MediaPlayer::PlayState lastState = MediaPlayer::PlayState::Stopped;
    QTimer follow;
    QObject::connect(&follow, &QTimer::timeout, &form, [&] {
        const MediaPlayer::PlayState state = form.jukebox().jukeboxPlayer->playState();
        if (state == MediaPlayer::PlayState::Playing && lastState != state)
            ++jukeboxTracks;
        lastState = state;
    });
    follow.start(100);

    std::printf("%8s %6s %9s %6s %10s %11s %s\n", "time s", "fds", "rss MiB", "cpu %", "deck loads", "juke tracks", "juke state");
    QElapsedTimer wall;
    wall.start();
    double lastCpu = cpuSeconds();
    qint64 lastWall = 0; // the start row's CPU is the start-up's, in seconds
    const auto row = [&] {
        const qint64 now = wall.elapsed();
        const double cpu = cpuSeconds();
        const double percent = 100.0 * (cpu - lastCpu) / ((now - lastWall) / 1000.0);
        std::printf("%8.0f %6d %9.1f %6.1f %10lld %11lld %s\n", now / 1000.0, openDescriptors(), residentMiB(), percent,
                    qlonglong(deckLoads), qlonglong(jukeboxTracks), stateName(form.jukebox().jukeboxPlayer->playState()));
        std::fflush(stdout);
        lastCpu = cpu;
        lastWall = now;
    };
    std::printf("%8s %6d %9.1f %5.1fs %10lld %11lld %s\n", "start", openDescriptors(), residentMiB(), lastCpu,
                qlonglong(deckLoads), qlonglong(jukeboxTracks), stateName(form.jukebox().jukeboxPlayer->playState()));
    std::fflush(stdout);
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, &form, row);
    sample.start(interval * 1000);
    QTimer::singleShot(seconds * 1000 + 200, &app, &QCoreApplication::quit);
    app.exec();
    form.shutDown();
    return 0;
}
