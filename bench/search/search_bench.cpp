// The drive search on a generated tree of 100,000 files in 5,000 folders, 10,000 of them
// tagged MP3s, warm cache, beside `find ROOT -name '*.mp3'` in the same run:
//   - the walk alone (names, sizes and tags of every MP3);
//   - from the click to every row shown (walk on its worker thread, rows into the model,
//     the list painted);
//   - 100,000 rows: click to rows shown, a column sort, a scroll to the end, peak memory.
//   - the walk over a second tree of 10,000 MP3s that carry an ID3v2 tag only, so every
//     one is read by the tag library, beside `find` over that tree.
// Usage: search_bench [tree folder]   (made on the first run, kept for the next; the
//        second tree beside it, its name ending in "-id3v2")
#include "platform/drives.h"
#include "platform/mediaplayer.h"
#include "search/drivewalker.h"
#include "search/searchcontroller.h"
#include "search/searchhost.h"
#include "search/searchview.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeView>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>

namespace {

constexpr int kTopFolders = 50;
constexpr int kSubFolders = 100; // per top folder: 5,000 in all
constexpr int kFilesPerFolder = 20;
constexpr int kMp3PerFolder = 2;
constexpr int kRuns = 7;

const char *const kOtherTypes[] = {".jpg", ".txt", ".wav", ".ogg", ".flac", ".nfo", ".m3u", ".png", ".cue"};

QByteArray tag(int n)
{
    QByteArray t("TAG");
    t += QByteArray("Title number ").append(QByteArray::number(n)).leftJustified(30, ' ', true);
    t += QByteArray("Artist ").append(QByteArray::number(n % 997)).leftJustified(30, ' ', true);
    t += QByteArray(30, ' ') + "1985" + QByteArray(30, '\0') + char(17);
    return t;
}

// An ID3v2.4 tag with a title and an artist frame, as current taggers write before the audio.
QByteArray id3v2Tag(int n)
{
    const auto frame = [](const char *id, const QByteArray &text) {
        const QByteArray body = '\x03' + text; // UTF-8
        QByteArray f(id);
        for (int shift : {21, 14, 7, 0})
            f += char((body.size() >> shift) & 0x7f);
        return f + QByteArray(2, '\0') + body;
    };
    const QByteArray frames = frame("TIT2", "Title number " + QByteArray::number(n))
                              + frame("TPE1", "Artist " + QByteArray::number(n % 997));
    QByteArray header("ID3\x04\x00\x00", 6);
    for (int shift : {21, 14, 7, 0})
        header += char((frames.size() >> shift) & 0x7f);
    return header + frames;
}

bool makeId3v2Tree(const QString &root)
{
    const QString marker = root + QStringLiteral("/.complete");
    if (QFile::exists(marker))
        return true;
    const QByteArray audio = QByteArray("\xFF\xFB\x90\x00", 4).append(QByteArray(413, '\0')).repeated(5);
    for (int d = 0, n = 0; d < 1000; ++d) {
        const QString dir = root + QStringLiteral("/Album %1").arg(d);
        if (!QDir().mkpath(dir))
            return false;
        for (int f = 0; f < 10; ++f, ++n) {
            QFile file(dir + QStringLiteral("/%1 - Track.mp3").arg(n));
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write(id3v2Tag(n) + audio);
        }
    }
    QFile done(marker);
    return done.open(QIODevice::WriteOnly);
}

bool makeTree(const QString &root)
{
    const QString marker = root + QStringLiteral("/.complete");
    if (QFile::exists(marker))
        return true;
    std::printf("making the tree in %s ...\n", qPrintable(root));
    std::fflush(stdout);
    QDir().mkpath(root);
    const QByteArray audio(2048, 'x'); // enough for a tag at the end
    int n = 0;
    for (int t = 0; t < kTopFolders; ++t) {
        for (int s = 0; s < kSubFolders; ++s) {
            const QString dir = root + QStringLiteral("/Artist %1/Album %2").arg(t).arg(s);
            if (!QDir().mkpath(dir))
                return false;
            for (int f = 0; f < kFilesPerFolder; ++f, ++n) {
                const bool mp3 = f < kMp3PerFolder;
                const QString name = QStringLiteral("%1 - Track %2").arg(n).arg(f)
                                     + (mp3 ? QStringLiteral(".mp3")
                                            : QString::fromLatin1(kOtherTypes[f % std::size(kOtherTypes)]));
                QFile file(dir + u'/' + name);
                if (!file.open(QIODevice::WriteOnly))
                    return false;
                if (mp3)
                    file.write(audio + tag(n));
            }
        }
    }
    QFile done(marker);
    return done.open(QIODevice::WriteOnly);
}

double bestOf(int runs, const std::function<void()> &step)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void runFind(const QString &root)
{
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start(QStringLiteral("find"), {root, QStringLiteral("-name"), QStringLiteral("*.mp3")});
    find.waitForFinished(-1);
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The list as the panel shows it, without the jukebox around it.
class BenchView : public SearchView
{
public:
    QString drive;
    QString type;
    QString chosenDrive() const override { return drive; }
    QString fileType() const override { return type; }
    void setSearching(bool) override {}
    QString status() const override { return statusText; }
    void setStatus(const QString &text) override { statusText = text; }
    void setStatusColor(const QColor &) override {}
    int selectedRow() const override { return -1; }
    void showStopButton() override {}
    void hidePanel() override {}
    void showSortIndicator(int, Qt::SortOrder) override {}
    QString statusText;
};

class NoHost : public SearchHost
{
public:
    void stopJukebox() override {}
    void handOverToSecondPlayer() override {}
    void pauseJukebox() override {}
    void startJukebox(const QString &) override {}
    void closeCdDevice() override {}
    MediaPlayer &secondPlayer() override { std::abort(); }
    void matchJukeboxLoudness() override {}
    void restoreSecondPlayerVolume() override {}
    QString selectedPlaylistEntry() const override { return {}; }
    void setJukeboxFile(const QString &) override {}
    QString jukeboxFile() const override { return {}; }
    void addToPlaylist(const QStringList &) override {}
    bool reconnectDevices() override { return true; }
    Dialogs &dialogs() override { std::abort(); }
};

class OneDrive : public Drives
{
public:
    QString root;
    QList<DriveVolume> volumes() const override { return {DriveVolume{root, {}}}; }
};

struct Panel
{
    Panel(const QString &root, const QString &foundList)
    {
        drives.root = root;
        view.drive = root;
        list.setUniformRowHeights(true);
        list.setRootIsDecorated(false);
        list.setModel(&controller.model());
        list.resize(900, 300);
        list.show();
        QApplication::processEvents();
        (void)foundList;
    }
    // From the click to the list painted with its rows.
    double search(const QString &type)
    {
        view.type = type;
        return bestOf(kRuns, [&] {
            QEventLoop loop;
            QObject::connect(&controller, &SearchController::finished, &loop, &QEventLoop::quit);
            controller.search();
            loop.exec();
            list.viewport()->repaint();
        });
    }
    BenchView view;
    NoHost host;
    OneDrive drives;
    QTemporaryDir state;
    SearchController controller{view, host, drives, state.filePath(QStringLiteral("Registry1.dat"))};
    QTreeView list;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath() + QStringLiteral("/vantrel-search-bench");
    if (!makeTree(root)) {
        std::printf("could not make the tree in %s\n", qPrintable(root));
        return 1;
    }
    // Warm the cache: every folder and every MP3 tail read once.
    DriveWalker::walk(root, QStringLiteral("mp3"));
    // Taken in turns, so a busy machine weighs on both alike.
    double find = 1e300;
    double walk = 1e300;
    size_t found = 0;
    for (int i = 0; i < kRuns; ++i) {
        find = std::min(find, bestOf(1, [&] { runFind(root); }));
        walk = std::min(walk, bestOf(1, [&] { found = DriveWalker::walk(root, QStringLiteral("mp3")).files.size(); }));
    }

    const long before = peakKiB();
    Panel panel(root, {});
    const double click = panel.search(QStringLiteral("mp3"));
    const int mp3Rows = panel.controller.model().rowCount();

    // Every file: the empty type matches every name.
    const double clickAll = panel.search(QString());
    const int allRows = panel.controller.model().rowCount();
    const double sort = bestOf(kRuns, [&] {
        panel.controller.model().clickColumn(SearchResultsModel::Artist);
        panel.list.viewport()->repaint();
    });
    const double sortSize = bestOf(kRuns, [&] {
        panel.controller.model().clickColumn(SearchResultsModel::FileSize);
        panel.list.viewport()->repaint();
    });
    const double scroll = bestOf(kRuns, [&] {
        panel.list.scrollToTop();
        panel.list.viewport()->repaint();
        panel.list.scrollToBottom();
        panel.list.viewport()->repaint();
    });
    const long peak = peakKiB();

    const QString v2root = root + QStringLiteral("-id3v2");
    double v2find = 1e300;
    double v2walk = 1e300;
    QString v2sample;
    if (makeId3v2Tree(v2root)) {
        DriveWalker::walk(v2root, QStringLiteral("mp3"));
        for (int i = 0; i < kRuns; ++i) {
            v2find = std::min(v2find, bestOf(1, [&] { runFind(v2root); }));
            v2walk = std::min(v2walk, bestOf(1, [&] {
                const DriveWalker::Result r = DriveWalker::walk(v2root, QStringLiteral("mp3"));
                v2sample = r.files.empty() ? QString() : r.files.front().artist + QStringLiteral(" / ") + r.files.front().title;
            }));
        }
    }

    std::printf("tree: %d folders, %d files, %d MP3s\n", kTopFolders * kSubFolders + kTopFolders,
                kTopFolders * kSubFolders * kFilesPerFolder, kTopFolders * kSubFolders * kMp3PerFolder);
    std::printf("find -name '*.mp3'             %8.1f ms (baseline)\n", find);
    std::printf("walk alone (%zu MP3s, tags)    %8.1f ms  ratio %.2f\n", found, walk, walk / find);
    std::printf("click to rows shown (%d)    %8.1f ms  ratio %.2f\n", mp3Rows, click, click / find);
    std::printf("click to rows shown (%d)   %8.1f ms  ratio %.2f\n", allRows, clickAll, clickAll / find);
    std::printf("sort %d rows by artist      %8.1f ms\n", allRows, sort);
    std::printf("sort %d rows by size        %8.1f ms\n", allRows, sortSize);
    std::printf("scroll top to bottom          %8.1f ms\n", scroll);
    std::printf("ID3v2-only tree: find          %8.1f ms, walk %8.1f ms (10,000 MP3s, first row \"%s\")  ratio %.2f\n",
                v2find, v2walk, qPrintable(v2sample), v2walk / v2find);
    std::printf("peak memory %ld KiB, %ld KiB over the %ld KiB before the panel\n", peak, peak - before, before);
    return 0;
}
