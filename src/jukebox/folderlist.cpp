/*
 * Lists the folders from a root down to the current folder, each indented by depth and holding its
 * full path under kPathRole, then the current folder's sub-folders one level deeper. open checks
 * that the folder can be listed, settles the root, rebuilds through fill and emits change only for
 * another folder; activating an entry calls open on its path with the same root.
 */
#include "jukebox/folderlist.h"

#include "platform/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <QStyle>

namespace {

QString parentOf(const QString &path) { return QFileInfo(path).path(); }

QListWidgetItem *entry(const QString &path, const QString &text, int depth, const QIcon &icon)
{
    // Depth shows as indentation, as in a tree of nested folders.
    auto *item = new QListWidgetItem(icon, QString(depth * 3, u' ') + text);
    item->setData(FolderList::kPathRole, path);
    return item;
}

} // namespace

FolderList::FolderList(QWidget *parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("Dir1"));
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        const QString target = item->data(kPathRole).toString();
        if (!open(target, root_))
            setCurrentRow(rowOf(path_)); // an unreadable folder leaves the list where it was
    });
}

bool FolderList::open(const QString &folder, const QString &root)
{
    const QString clean = QDir::cleanPath(QDir(folder).absolutePath());
    const QFileInfo info(clean);
    // Without execute permission the folder's entries cannot be listed.
    if (!info.isDir() || !info.isReadable() || !info.isExecutable())
        return false;
    QString top = root.isEmpty() ? QString() : QDir::cleanPath(root);
    // A root that does not hold the folder falls back to "/", so fill's walk upwards still reaches
    // its end.
    if (top.isEmpty() || !FileNames::liesUnder(clean, top))
        top = QStringLiteral("/");
    // Worked out before path_ is overwritten.
    const bool changed = clean != path_;
    path_ = clean;
    root_ = top;
    fill();
    setToolTip(path_);
    if (changed)
        Q_EMIT change();
    return true;
}

int FolderList::rowOf(const QString &folder) const
{
    for (int i = 0; i < count(); ++i)
        if (item(i)->data(kPathRole).toString() == folder)
            return i;
    return -1;
}

void FolderList::fill()
{
    clear();
    QStringList chain; // root first
    // Walks up one parent at a time, stopping at the root or at "/": /home/a/music under root
    // /home gives /home, /home/a, /home/a/music.
    for (QString p = path_;; p = parentOf(p)) {
        chain.prepend(p);
        if (p == root_ || p == QLatin1String("/"))
            break;
    }
    const QIcon opened = style()->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon closed = style()->standardIcon(QStyle::SP_DirClosedIcon);
    for (int depth = 0; depth < chain.size(); ++depth)
        addItem(entry(chain[depth], depth == 0 ? chain[depth] : QFileInfo(chain[depth]).fileName(), depth, opened));
    const int current = int(chain.size()) - 1;

    const QDir dir(path_);
    // Names sorted ignoring case, without "." and "..".
    const QStringList subfolders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : subfolders)
        addItem(entry(dir.filePath(name), name, current + 1, closed));
    // The current folder is the chain's last row, above its sub-folders.
    setCurrentRow(current);
}
