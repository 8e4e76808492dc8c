/*
 * Uses the self-pipe pattern over a socket pair: the signal handler writes one byte to one end, a
 * QSocketNotifier on the other end wakes the event loop, and the slot reads the byte and calls the
 * callback on the UI thread. The descriptors are static because the handler has no object to
 * reach.
 */
#include "app/sessionend.h"

#include <QSocketNotifier>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

int SessionEnd::fds_[2] = {-1, -1};

SessionEnd::SessionEnd(std::function<void()> onEnd, QObject *parent) : QObject(parent), onEnd_(std::move(onEnd))
{
    // Programs the player starts (the mixer, the disc burner) must not inherit the pair.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds_) != 0)
        return;
    notifier_ = new QSocketNotifier(fds_[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        char c = 0;
        if (::read(fds_[1], &c, 1) == 1 && onEnd_)
            onEnd_();
    });
    struct sigaction action = {};
    action.sa_handler = &SessionEnd::onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(s, &action, nullptr);
}

SessionEnd::~SessionEnd()
{
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        ::signal(s, SIG_DFL);
    for (int &fd : fds_) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void SessionEnd::onSignal(int)
{
    // Only async-signal-safe work here: wake the UI thread.
    const char c = 1;
    if (fds_[0] >= 0)
        [[maybe_unused]] ssize_t n = ::write(fds_[0], &c, 1);
}
