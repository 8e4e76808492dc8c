// What a take costs: CPU of the whole program while it records a stereo 224 kb/s MP3 with
// the recording window and its wave form shown, against the same program idle, beside
// `gst-launch-1.0 pulsesrc ! audioconvert ! lamemp3enc ! filesink` recording the same input
// for the same time, in alternating rounds. The input is $VANTREL_CAPTURE_DEVICE (run.sh
// points it at a null sink's monitor) with pink noise played into it by a process of its own.
// With a third argument it also saves pictures of the DJ panel and the recording window
// during a take into that folder.

#include "app/form1.h"
#include "platform/dialogs.h"
#include "support/namedwidgets.h"
#include "recording/form100.h"
#include "recording/recordcontrols.h"
#include "recording/recordingsession.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Answers the folder browser with one folder and every message with OK.
class FolderDialogs : public Dialogs
{
public:
    explicit FolderDialogs(QString folder) : folder_(std::move(folder)) {}
    Answer message(const QString &text, const QString &, Icon, Buttons) override
    {
        if (!text.startsWith(QLatin1String("You selected")))
            std::fprintf(stderr, "message: %s\n", qPrintable(text));
        return Answer::Ok;
    }
    Answer detailedMessage(const QString &text, const QString &title, const QString &informative, Icon icon) override
    {
        return message(text + QStringLiteral(": ") + informative, title, icon, Buttons::Ok);
    }
    QString openFile(const FileDialogRequest &) override { return {}; }
    QString saveFile(const FileDialogRequest &) override { return {}; }
    QString pickFolder(const QString &, const QString &) override { return folder_; }
    QColor pickColor(const QColor &) override { return {}; }

private:
    QString folder_;
};

double ownCpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// User and system time of another process, from /proc.
double processCpuSeconds(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = stat.readAll();
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    // Fields 14 and 15 of the line; the list starts at field 3.
    return (fields.value(11).toDouble() + fields.value(12).toDouble()) / double(sysconf(_SC_CLK_TCK));
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void run(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

QStringList launchArguments(const QString &line)
{
    return line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const int seconds = argc > 2 ? std::max(1, atoi(argv[2])) : 10;
    const QString shots = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QByteArray sink = qgetenv("VANTREL_NULL_SINK");
    const QByteArray device = qgetenv("VANTREL_CAPTURE_DEVICE");
    if (sink.isEmpty() || device.isEmpty()) {
        std::fprintf(stderr, "set VANTREL_NULL_SINK and VANTREL_CAPTURE_DEVICE (run recording_bench.sh)\n");
        return 2;
    }
    QTemporaryDir work;

    Platform platform = makeSystemPlatform();
    platform.dialogs = std::make_unique<FolderDialogs>(work.path());
    Form1 form(std::move(platform));
    form.finishBuilding(); // as the start-up does before the window shows
    form.show();
    run(1000); // the tick starter makes the recording window
    RecordControls &controls = form.recordControls();
    if (!controls.window()) {
        std::fprintf(stderr, "the recording window was not made\n");
        return 1;
    }
    controls.Command51_Click(); // "Recording Properties": the wave form shows in it

    QProcess noise;
    noise.start(QStringLiteral("gst-launch-1.0"),
                launchArguments(QStringLiteral("-q audiotestsrc wave=pink-noise volume=0.5 is-live=true ! "
                                               "audio/x-raw,channels=2 ! audioconvert ! pulsesink device=")
                                + QString::fromUtf8(sink)));
    run(1000);

    const auto measureSelf = [&] {
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = ownCpuSeconds();
        run(seconds * 1000);
        return 100 * (ownCpuSeconds() - cpu0) / (wall.nsecsElapsed() / 1e9);
    };

    std::vector<double> idle, take, launch;
    for (int round = 0; round < rounds; ++round) {
        idle.push_back(measureSelf());

        controls.Command47_Click();
        if (!form.recordingSession().takeRuns()) {
            std::fprintf(stderr, "the take did not start\n");
            return 1;
        }
        run(1000);
        take.push_back(measureSelf());
        controls.Command48_Click();
        run(1500);
        if (!QFile::exists(QDir(work.path()).filePath(QStringLiteral("test.mp3")))) {
            std::fprintf(stderr, "the take left no file\n");
            return 1;
        }

        QProcess gst;
        gst.start(QStringLiteral("gst-launch-1.0"),
                  launchArguments(QStringLiteral("-q pulsesrc device=%1 ! audioconvert ! lamemp3enc target=bitrate "
                                                 "bitrate=224 cbr=true ! filesink location=%2")
                                      .arg(QString::fromUtf8(device), QDir(work.path()).filePath(QStringLiteral("gst.mp3")))));
        gst.waitForStarted();
        run(1000);
        QElapsedTimer wall;
        wall.start();
        const double cpu0 = processCpuSeconds(gst.processId());
        run(seconds * 1000);
        launch.push_back(100 * (processCpuSeconds(gst.processId()) - cpu0) / (wall.nsecsElapsed() / 1e9));
        gst.terminate();
        gst.waitForFinished();

        std::printf("round %d: program idle %.2f %%, program recording %.2f %%, gst-launch %.2f %% of one core\n",
                    round + 1, idle.back(), take.back(), launch.back());
        std::fflush(stdout);
    }

    if (!shots.isEmpty()) {
        NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42"))->click(); // DJ MIX
        controls.Command47_Click();
        run(3500);
        form.grab().save(QDir(shots).filePath(QStringLiteral("dj-panel-recording.png")));
        controls.window()->grab().save(QDir(shots).filePath(QStringLiteral("recording-window.png")));
        controls.Command48_Click();
        run(1500);
    }
    noise.kill();
    noise.waitForFinished();

    const double base = median(idle), recording = median(take), gst = median(launch);
    const double share = recording - base;
    std::printf("\n%d rounds of %d s, medians (CPU %% of one core):\n", rounds, seconds);
    std::printf("  program idle, recording window shown      %6.2f %%\n", base);
    std::printf("  program recording, wave form shown        %6.2f %%   the take's share %.2f %%\n", recording, share);
    std::printf("  gst-launch pulsesrc ! lamemp3enc (baseline) %6.2f %%\n", gst);
    std::printf("  ratio, the take's share to gst-launch      %6.2f   (goal at most 1.5)\n", gst > 0 ? share / gst : 0.0);
    std::printf("  ratio, the whole program to gst-launch     %6.2f\n", gst > 0 ? recording / gst : 0.0);
    return 0;
}
