/*
 * Checks SessionEnd. When the process gets SIGTERM, SIGINT or SIGHUP, the callback given to
 * SessionEnd must run exactly once, by way of the event loop. Creating a SessionEnd must not leave
 * open any descriptor that a child process would inherit.
 */
#include "app/sessionend.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <csignal>
#include <fcntl.h>

namespace {

// The descriptors of this process that a started program would keep.
QStringList inheritedDescriptors()
{
    QStringList kept;
    // QDir::System is needed because the entries for sockets and pipes are links whose targets are
    // not real files, and Files alone would leave them out.
    const QStringList fds = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System);
    for (const QString &fd : fds) {
        const int flags = ::fcntl(fd.toInt(), F_GETFD);
        // A descriptor that closed after the listing makes fcntl return -1 and is skipped.
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            kept << fd + QLatin1Char(' ') + QFile::symLinkTarget(QStringLiteral("/proc/self/fd/") + fd);
    }
    return kept;
}

} // namespace

class SessionEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void signalsReachTheUiThread_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGHUP") << SIGHUP;
    }
    void signalsReachTheUiThread()
    {
        QFETCH(int, signal);
        int ended = 0;
        SessionEnd end([&ended] { ++ended; });
        std::raise(signal);
        // QTRY_COMPARE runs the event loop while it waits, so the callback can be delivered.
        QTRY_COMPARE(ended, 1);
    }

    void startedProgramsInheritNothing()
    {
        const QStringList before = inheritedDescriptors();
        SessionEnd end([] {});
        // Any descriptor the constructor opened without close-on-exec would appear here as an
        // extra entry.
        QCOMPARE(inheritedDescriptors(), before);
    }
};

QTEST_GUILESS_MAIN(SessionEndTest)
#include "sessionendtest.moc"
