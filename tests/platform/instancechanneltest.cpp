#include "platform/instancechannel.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <future>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// How a lock file left behind names its owner.
enum class Owner { NoFile, Empty, EmptyFromTheFuture, Garbage, OtherHost, DeadProcess, OtherProgram, ThisProgramUnlocked, HeldByPeer };

// As QLockFile writes it: process id, program name, host name.
QByteArray lockText(qint64 pid, const QString &host)
{
    const QByteArray program = QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUtf8();
    return QByteArray::number(pid) + '\n' + program + '\n' + host.toUtf8() + '\n';
}

qint64 deadPid()
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    ::waitpid(child, nullptr, 0);
    return child;
}

void writeOld(const QString &path, const QByteArray &bytes, int ageSeconds = 60)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    QVERIFY(f.flush());
    // Long past the moment a starting copy fills in the lock it made.
    QVERIFY(f.setFileTime(QDateTime::currentDateTime().addSecs(-ageSeconds), QFileDevice::FileModificationTime));
}

// A raw client that connects and then sends nothing.
int connectIdle(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// True once the server has closed its end.
bool closedByServer(int fd)
{
    pollfd p = {fd, POLLIN, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    char byte;
    return ::recv(fd, &byte, 1, MSG_DONTWAIT) == 0;
}

} // namespace

class InstanceChannelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void aLockWithoutALiveOwnerIsTakenOver_data();
    void aLockWithoutALiveOwnerIsTakenOver();
    void idleConnectionsAreCappedAndClosed();
    void outOfDescriptorsTheServerRestsAndRecovers();
};

void InstanceChannelTest::aLockWithoutALiveOwnerIsTakenOver_data()
{
    QTest::addColumn<Owner>("owner");
    QTest::addColumn<InstanceChannel::Claim>("claim");
    QTest::newRow("no lock") << Owner::NoFile << InstanceChannel::Claim::Primary;
    QTest::newRow("empty") << Owner::Empty << InstanceChannel::Claim::Primary;
    QTest::newRow("empty, from a clock an hour ahead") << Owner::EmptyFromTheFuture << InstanceChannel::Claim::Primary;
    QTest::newRow("garbage") << Owner::Garbage << InstanceChannel::Claim::Primary;
    QTest::newRow("other host") << Owner::OtherHost << InstanceChannel::Claim::Primary;
    QTest::newRow("dead pid") << Owner::DeadProcess << InstanceChannel::Claim::Primary;
    QTest::newRow("pid now running another program") << Owner::OtherProgram << InstanceChannel::Claim::Primary;
    // Where the file system keeps no file locks, the owner's process id is what tells.
    QTest::newRow("live copy, no file lock") << Owner::ThisProgramUnlocked << InstanceChannel::Claim::Taken;
    QTest::newRow("live peer") << Owner::HeldByPeer << InstanceChannel::Claim::Taken;
}

void InstanceChannelTest::aLockWithoutALiveOwnerIsTakenOver()
{
    QFETCH(Owner, owner);
    QFETCH(InstanceChannel::Claim, claim);
    QTemporaryDir state;
    const QString lock = state.filePath(QStringLiteral("vantrel.lock"));
    const QString host = QSysInfo::machineHostName();
    QProcess other;
    InstanceChannel peer(state.path());
    switch (owner) {
    case Owner::NoFile: break;
    case Owner::Empty: writeOld(lock, {}); break;
    case Owner::EmptyFromTheFuture: writeOld(lock, {}, -3600); break;
    case Owner::Garbage: writeOld(lock, QByteArray("\x89PNG\r\n\x1a\n\0\0garbage", 18)); break;
    case Owner::OtherHost: writeOld(lock, lockText(QCoreApplication::applicationPid(), QStringLiteral("elsewhere.example"))); break;
    case Owner::DeadProcess: writeOld(lock, lockText(deadPid(), host)); break;
    case Owner::OtherProgram:
        other.start(QStringLiteral("sleep"), {QStringLiteral("30")});
        QVERIFY(other.waitForStarted());
        writeOld(lock, lockText(other.processId(), host));
        break;
    case Owner::ThisProgramUnlocked: writeOld(lock, lockText(QCoreApplication::applicationPid(), host)); break;
    case Owner::HeldByPeer: QCOMPARE(peer.claim(), InstanceChannel::Claim::Primary); break;
    }
    QFile previous(lock);
    const QByteArray before = previous.open(QIODevice::ReadOnly) ? previous.readAll() : QByteArray();

    InstanceChannel channel(state.path());
    QCOMPARE(channel.claim(), claim);
    QFile after(lock);
    QVERIFY(after.open(QIODevice::ReadOnly));
    const QByteArray text = after.readAll();
    if (claim == InstanceChannel::Claim::Primary) {
        // The lock now names this process.
        QCOMPARE(text.split('\n').value(0), QByteArray::number(QCoreApplication::applicationPid()));
        QVERIFY(text != before || owner == Owner::NoFile);
    } else {
        // A live owner's lock stays as it was.
        QVERIFY(!text.isEmpty());
        if (owner != Owner::HeldByPeer)
            QCOMPARE(text, before);
    }
    other.kill();
    other.waitForFinished();
}

void InstanceChannelTest::idleConnectionsAreCappedAndClosed()
{
    QTemporaryDir state;
    InstanceChannel primary(state.path());
    QCOMPARE(primary.claim(), InstanceChannel::Claim::Primary);
    QVERIFY(primary.listen());
    QSignalSpy received(&primary, &InstanceChannel::received);

    // Many more than may wait at once: the rest are closed as they come.
    QList<int> idle;
    for (int i = 0; i < 40; ++i) {
        const int fd = connectIdle(primary.socketName());
        QVERIFY2(fd >= 0, std::strerror(errno));
        idle << fd;
        QCoreApplication::processEvents(); // the server accepts on this thread: keep its backlog short
    }
    const auto closedCount = [&idle] {
        int closed = 0;
        for (int fd : std::as_const(idle))
            closed += closedByServer(fd) ? 1 : 0;
        return closed;
    };
    QTRY_VERIFY(closedCount() >= 32);
    const int waiting = int(idle.size()) - closedCount();
    QVERIFY2(waiting > 0 && waiting <= 8, qPrintable(QString::number(waiting)));

    // A second start that comes while they wait is let in once they are closed.
    InstanceChannel second(state.path());
    std::future<bool> handed = std::async(std::launch::async, [&second] {
        return second.handOver({QStringLiteral("/music/a.mp3")}, QStringLiteral("/music"), 15000);
    });
    QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 15000);
    QVERIFY(handed.get());
    QCOMPARE(received.first().first().toStringList(), QStringList{QStringLiteral("/music/a.mp3")});
    // Those that never sent anything were closed within a few seconds.
    QTRY_COMPARE_WITH_TIMEOUT(closedCount(), int(idle.size()), 10000);
    for (int fd : std::as_const(idle))
        ::close(fd);
}

void InstanceChannelTest::outOfDescriptorsTheServerRestsAndRecovers()
{
    QTemporaryDir state;
    InstanceChannel primary(state.path());
    QCOMPARE(primary.claim(), InstanceChannel::Claim::Primary);
    QVERIFY(primary.listen());
    auto *notifier = primary.findChild<QSocketNotifier *>();
    QVERIFY(notifier);
    int wakeups = 0;
    connect(notifier, &QSocketNotifier::activated, this, [&wakeups] { ++wakeups; });

    // A peer waits to be accepted while the process has no descriptor left to accept it with.
    const int peer = connectIdle(primary.socketName());
    QVERIFY(peer >= 0);
    rlimit limit = {};
    QCOMPARE(::getrlimit(RLIMIT_NOFILE, &limit), 0);
    const rlimit saved = limit;
    limit.rlim_cur = std::min<rlim_t>(limit.rlim_cur, 4096);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &limit), 0);
    QList<int> fillers;
    for (int fd; (fd = ::dup(peer)) >= 0;)
        fillers << fd;
    QCOMPARE(errno, EMFILE);

    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 600)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const int restless = wakeups;
    for (int fd : std::as_const(fillers))
        ::close(fd);
    QCOMPARE(::setrlimit(RLIMIT_NOFILE, &saved), 0);
    // Without a rest the still readable socket would wake the loop without pause.
    QVERIFY2(restless >= 1 && restless < 20, qPrintable(QString::number(restless)));
    // With descriptors back the peer is taken in, and closed in time as it sends nothing.
    QTRY_VERIFY_WITH_TIMEOUT(closedByServer(peer), 10000);
    ::close(peer);
}

QTEST_GUILESS_MAIN(InstanceChannelTest)
#include "instancechanneltest.moc"
