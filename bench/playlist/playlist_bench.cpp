// Load, save and duplicate removal of a 20,000-entry playlist, as the user meets them:
// through the list box. Prints milliseconds per step (best of several runs).
#include "jukebox/listfile.h"
#include "jukebox/playlistbox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

// Runs setUp untimed, then times only step, and keeps the smallest of the runs in milliseconds
// (nanoseconds divided by 1e6); with zero runs it returns 1e300.
double bestOf(int runs, const std::function<void()> &setUp, const std::function<void()> &step)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        setUp();
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    constexpr int kEntries = 20000;
    QStringList entries;
    // Entry i copies entries[i / 2], which always exists because i / 2 < i: entry 3 copies entry
    // 1, and entry 7 copies entry 3, itself a copy of entry 1.
    for (int i = 0; i < kEntries; ++i) { // every fourth entry repeats an earlier one
        if (i % 4 == 3)
            entries << entries[i / 2];
        else
            entries << QStringLiteral("/home/user/Music/Artist %1/Album %2/%3 - Track, take %4.mp3")
                           .arg(i % 400).arg(i % 37).arg(i).arg(i % 9);
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Registry.dat"));
    // The file is written before the box exists, so every load step reads the same 20,000 entries.
    ListFile::write(path, entries);

    PlaylistBox box;
    box.resize(800, 200);
    box.show();

    // Events are processed in setUp so the clear's repaint stays out of the timing, and again in
    // the step so the fill's painting is counted.
    const double load = bestOf(5, [&] { box.clear(); QApplication::processEvents(); },
                               [&] { box.appendEntries(ListFile::read(path).entries); QApplication::processEvents(); });
    // Saves what the last load left in the box.
    const double save = bestOf(5, [] {}, [&] { ListFile::write(path, box.entries()); });
    int kept = 0;
    // Each run refills the box with the duplicated list, because removeDuplicates changes it; kept
    // holds the count after the last run.
    const double dedupe = bestOf(5, [&] { box.clear(); box.appendEntries(entries); },
                                 [&] { box.removeDuplicates(); QApplication::processEvents(); kept = box.count(); });
    // One untimed-setup run on its own, then the best of five, so the first call shows apart from
    // later ones.
    const double firstExtent = bestOf(1, [] {}, [&] { box.horizental(); });
    const double extent = bestOf(5, [] {}, [&] { box.horizental(); });

    std::printf("playlist of %d entries (%d after duplicates)\n", kEntries, kept);
    std::printf("  load      %8.1f ms\n  save      %8.1f ms\n  dedupe    %8.1f ms\n  horizental%8.1f ms first, %.1f ms after\n",
                load, save, dedupe, firstExtent, extent);
    return 0;
}
