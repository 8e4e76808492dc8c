#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/listfile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <future>

// Carries the playlist from one run to the next in Registry.dat, and never destroys a file
// it did not read: the shutdown write replaces the file only when the start-up read it to
// its end or found none. When the user changes the playlist after an incomplete read, the
// unread file is first moved aside (Registry.dat.unread) and the user is told once.
class PlaylistKeeper : public QObject
{
public:
    // What the start-up found in the playlist file.
    enum class Outcome {
        NotRead, // the start-up ended before reading (or has not read yet)
        Reading, // a large file is being read on a worker thread
        Absent,  // there was no file
        Whole,   // read to its end
        Partly,  // refused, or read only up to an error
    };

    // `path` is read and written; `installedPath` (an installed copy's program folder) is
    // read when `path` does not exist yet.
    PlaylistKeeper(const Jukebox &jukebox, QString path, QString installedPath = {});
    ~PlaylistKeeper() override;

    // A file larger than this is read on a worker thread: the window shows before it is in.
    // An ordinary list of a hundred thousand entries is well below it and reads at once.
    static constexpr qint64 kReadAtOnceBytes = 8 << 20;

    // Appends the file's entries to the playlist and then, when the file was read to its
    // end, calls `whenWhole`. A large file's entries come later, in front of any the user
    // added meanwhile; `whenWhole` is then left out if the user changed the playlist.
    void load(std::function<void()> whenWhole = {});
    // The entry load() would start with: the first of a file read at once and whole; ""
    // when there is none, or the file is read on a worker thread.
    static QString firstEntry(const QString &path, const QString &installedPath = {});
    // Writes the playlist when that loses nothing; errors end it silently. Runs at shutdown,
    // and first waits for a read still under way.
    void save();

    Outcome outcome() const { return outcome_; }
    QString unreadPath() const; // where an unread file is kept

private:
    static QString source(const QString &path, const QString &installedPath); // "" when none
    void playlistChanged();
    void land(const ListFile::ReadResult &result); // on the UI thread
    void finishReading();
    void tellOnce();

    Jukebox j_;
    QString path_;
    QString installedPath_;
    Outcome outcome_ = Outcome::NotRead;
    bool loading_ = false;
    bool changed_ = false; // by anything but the start-up load
    bool told_ = false;
    std::future<ListFile::ReadResult> reading_; // the worker's read; taken on the UI thread
    std::function<void()> whenWhole_;           // of a read under way
    int landAt_ = 0; // the row the file's entries go to: the end of the list when the read began
};
