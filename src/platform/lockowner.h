#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

// Who holds the single-instance lock file, read as QLockFile writes it: the process id, the
// program's name and the host's name, one a line. A lock whose owner is not a running copy
// of this program on this host would otherwise keep every later start out.
namespace LockOwner {

enum class Verdict {
    Live,      // a running copy of the program owns it
    Stale,     // nobody does: it may be removed
    Unsettled, // not readable yet and only just made: its writer may be between creating and filling it
};

// A lock that was not filled in within this time never will be.
constexpr qint64 kFillTimeMs = 1000;

// `isRunningProgram` answers whether a process id on this host is a running copy of the program.
Verdict judge(const QByteArray &contents, qint64 ageMs, const QString &thisHost,
              const std::function<bool(qint64 pid)> &isRunningProgram);

// True when `pid` runs the same program as this process (by the kernel's command name).
bool isRunningProgram(qint64 pid);

// Removes the lock file at `path` unless a live owner holds it; true when the file is gone.
// A holder with its file lock taken is live whatever the file says.
bool removeIfStale(const QString &path);

} // namespace LockOwner
