#include "jukebox/playlistkeeper.h"

#include "jukebox/listfile.h"
#include "jukebox/playlistbox.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMetaObject>
#include <cstdio>

namespace {

// A name, a link or a FIFO: whatever sits at `path`, without opening it.
bool present(const QString &path) { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }

} // namespace

PlaylistKeeper::PlaylistKeeper(const Jukebox &jukebox, QString path, QString installedPath)
    : j_(jukebox), path_(std::move(path)), installedPath_(std::move(installedPath))
{
    QAbstractItemModel *model = j_.playlist->model();
    const auto changed = [this] { playlistChanged(); };
    connect(model, &QAbstractItemModel::rowsInserted, this, changed);
    connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(model, &QAbstractItemModel::rowsMoved, this, changed);
    connect(model, &QAbstractItemModel::modelReset, this, changed);
    connect(model, &QAbstractItemModel::dataChanged, this, changed);
}

QString PlaylistKeeper::unreadPath() const
{
    const QString base = path_ + QStringLiteral(".unread");
    QString candidate = base;
    for (int n = 2; present(candidate); ++n)
        candidate = base + u'.' + QString::number(n);
    return candidate;
}

PlaylistKeeper::~PlaylistKeeper()
{
    // The worker posts to this object when it is done; it must not outlive it.
    if (reading_.valid())
        reading_.wait();
}

QString PlaylistKeeper::source(const QString &path, const QString &installedPath)
{
    if (present(path))
        return path;
    if (!installedPath.isEmpty() && present(installedPath))
        return installedPath;
    return {};
}

QString PlaylistKeeper::firstEntry(const QString &path, const QString &installedPath)
{
    const QString from = source(path, installedPath);
    if (from.isEmpty() || QFileInfo(from).size() > kReadAtOnceBytes)
        return {};
    const ListFile::ReadResult result = ListFile::read(from);
    return result.complete ? result.entries.value(0) : QString();
}

void PlaylistKeeper::load(std::function<void()> whenWhole)
{
    const QString from = source(path_, installedPath_);
    if (from.isEmpty()) {
        outcome_ = Outcome::Absent;
        return;
    }
    landAt_ = j_.playlist->count();
    // A FIFO or a device claims no size, so it takes the quick path, which refuses it.
    if (QFileInfo(from).size() > kReadAtOnceBytes) {
        outcome_ = Outcome::Reading;
        whenWhole_ = std::move(whenWhole);
        reading_ = std::async(std::launch::async, [this, from] {
            ListFile::ReadResult result = ListFile::read(from);
            QMetaObject::invokeMethod(this, &PlaylistKeeper::finishReading, Qt::QueuedConnection);
            return result;
        });
        return;
    }
    const ListFile::ReadResult result = ListFile::read(from);
    land(result);
    if (result.complete && whenWhole)
        whenWhole();
}

void PlaylistKeeper::finishReading()
{
    if (!reading_.valid())
        return; // a save has already waited for it
    const ListFile::ReadResult result = reading_.get();
    land(result);
    if (result.complete && !changed_ && whenWhole_)
        whenWhole_();
    whenWhole_ = nullptr;
}

void PlaylistKeeper::land(const ListFile::ReadResult &result)
{
    loading_ = true;
    j_.playlist->insertEntries(landAt_, result.entries);
    loading_ = false;
    outcome_ = result.complete ? Outcome::Whole : Outcome::Partly;
    if (changed_)
        playlistChanged(); // changed while the file was read: the rule applies now
}

void PlaylistKeeper::playlistChanged()
{
    if (loading_)
        return;
    changed_ = true;
    if (told_ || outcome_ == Outcome::Reading || outcome_ == Outcome::Whole || outcome_ == Outcome::Absent
        || !present(path_))
        return;
    tellOnce();
}

void PlaylistKeeper::tellOnce()
{
    told_ = true;
    // Not from inside the change itself: a message box runs an event loop.
    QMetaObject::invokeMethod(
        this,
        [this] {
            j_.dialogs->message(QStringLiteral("The saved playlist %1 was not read in full at start. It will be kept as %2, "
                                               "and this playlist saved in its place.")
                                    .arg(QFileInfo(path_).fileName(), QFileInfo(unreadPath()).fileName()),
                                QCoreApplication::applicationName(), Dialogs::Icon::Warning);
        },
        Qt::QueuedConnection);
}

void PlaylistKeeper::save()
{
    if (reading_.valid()) {
        land(reading_.get()); // a shutdown during the read loses none of the file
        whenWhole_ = nullptr;
    }
    const bool safe = outcome_ == Outcome::Whole || outcome_ == Outcome::Absent || !present(path_);
    if (!safe) {
        if (!changed_)
            return; // the file holds all the playlist shows, and more
        // The link or FIFO itself moves, not what it points to.
        if (::rename(QFile::encodeName(path_).constData(), QFile::encodeName(unreadPath()).constData()) != 0)
            return;
    }
    // From here on the file holds the playlist: a second save (a logout's, then the
    // shutdown's) replaces it.
    if (ListFile::write(path_, j_.playlist->entries()))
        outcome_ = Outcome::Whole;
}
