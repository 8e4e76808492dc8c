// How long the window's thread is held when the playlist's first entry is a FIFO: starts
// the program with its own session bus and such a playlist, notes when the desktop's media
// controls answer, then asks them a property every 20 ms for 10 s; every answer needs the UI
// thread, so the slowest round trip bounds the longest stall. Ends with SIGTERM and times
// the exit.
// Usage: fifostall_bench <vantrel> [seconds]   (QT_QPA_PLATFORM=offscreen or a display)
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sys/stat.h>
#include <vector>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: fifostall_bench <vantrel> [seconds]\n");
        return 2;
    }
    const double seconds = argc > 2 ? std::atof(argv[2]) : 10.0;

    QProcess bus;
    // --print-address puts the bus address on stdout, and --nofork keeps the daemon as this child,
    // so bus.kill() at the end stops it.
    bus.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address")});
    if (!bus.waitForStarted() || !bus.waitForReadyRead(10000)) {
        std::fprintf(stderr, "dbus-daemon did not start\n");
        return 1;
    }
    // The first line printed is the address. The program and the client below both connect to it.
    const QString address = QString::fromUtf8(bus.readLine().trimmed());

    QTemporaryDir home;
    // Nothing ever writes to this FIFO, so a plain open of it for reading blocks until a writer
    // appears.
    const QString fifo = home.filePath(QStringLiteral("pipe.mp3"));
    ::mkfifo(QFile::encodeName(fifo).constData(), 0600);
    QFile registry(home.filePath(QStringLiteral("Registry.dat")));
    registry.open(QIODevice::WriteOnly);
    // One quoted path with a CRLF ending puts the FIFO first in the playlist that the program
    // reads from VANTREL_HOME.
    registry.write("\"" + QFile::encodeName(fifo) + "\"\r\n");
    registry.close();

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("VANTREL_HOME"), home.path());
    // fakesink with sync=true lets playback run at real speed without a sound device.
    env.insert(QStringLiteral("VANTREL_AUDIO_SINK"), QStringLiteral("fakesink sync=true"));
    env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), address);
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started just before launch, so firstAnswerMs counts from the moment the program starts.
    QElapsedTimer clock;
    clock.start();
    program.start(QString::fromLocal8Bit(argv[1]));
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "cannot start %s\n", argv[1]);
        return 1;
    }

    QDBusConnection client = QDBusConnection::connectToBus(address, QStringLiteral("bench"));
    const QString service = QStringLiteral("org.mpris.MediaPlayer2.vantrel");
    QDBusMessage get = QDBusMessage::createMethodCall(service, QStringLiteral("/org/mpris/MediaPlayer2"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.mpris.MediaPlayer2.Player") << QStringLiteral("Metadata");

    qint64 firstAnswerMs = -1;
    QString lastError;
    // Polls for up to 60 s. Each call waits at most 1 s, and a failed call keeps its error text
    // for the report and retries after 10 ms.
    while (clock.elapsed() < 60000) {
        const QDBusMessage reply = client.call(get, QDBus::Block, 1000);
        if (reply.type() == QDBusMessage::ReplyMessage) {
            firstAnswerMs = clock.elapsed();
            break;
        }
        lastError = reply.errorMessage();
        QThread::msleep(10);
    }
    if (firstAnswerMs < 0) {
        std::printf("the media controls never answered within 60 s (%s)\n", qPrintable(lastError));
        program.kill();
        program.waitForFinished();
        return 1;
    }
    std::vector<double> trips;
    QElapsedTimer window;
    window.start();
    // Each call may wait 30 s, so a long stall is measured in full rather than cut off. A failed
    // reply still records its time.
    while (window.elapsed() < seconds * 1000) {
        QElapsedTimer trip;
        trip.start();
        const QDBusMessage reply = client.call(get, QDBus::Block, 30000);
        trips.push_back(trip.nsecsElapsed() / 1e6);
        if (reply.type() != QDBusMessage::ReplyMessage)
            std::printf("no answer after %.0f ms\n", trips.back());
        QThread::msleep(20);
    }
    // Sorted so that indexes give the figures. With 400 trips, the median is trips[200] and p99 is
    // trips[396].
    std::sort(trips.begin(), trips.end());
    QElapsedTimer exitClock;
    exitClock.start();
    ::kill(pid_t(program.processId()), SIGTERM);
    const bool ended = program.waitForFinished(30000);
    std::printf("start to first media-control answer: %lld ms\n", firstAnswerMs);
    std::printf("round trips over %.0f s: %zu, median %.2f ms, p99 %.2f ms, longest %.2f ms\n", seconds, trips.size(),
                trips[trips.size() / 2], trips[trips.size() * 99 / 100], trips.back());
    std::printf("SIGTERM to exit: %s\n", ended ? qPrintable(QString::number(exitClock.elapsed()) + QStringLiteral(" ms"))
                                               : "not within 30 s");
    bus.kill();
    bus.waitForFinished();
    return ended ? 0 : 1;
}
