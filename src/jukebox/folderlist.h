#pragma once

#include <QListWidget>
#include <QString>

// The `Dir1` folder list: the chain of folders from the drive's root down to the current
// folder, then the current folder's sub-folders. Opening an entry (double click or Enter)
// makes it the current folder.
class FolderList : public QListWidget
{
    Q_OBJECT
public:
    static constexpr int kPathRole = Qt::UserRole; // an entry's full path

    explicit FolderList(QWidget *parent = nullptr);

    QString path() const { return path_; } // the current folder

    // Makes `folder` current, its chain starting at `root` (at "/" when the folder does not
    // lie under `root`). False, with nothing changed, when the folder cannot be read.
    bool open(const QString &folder, const QString &root);

    int rowOf(const QString &folder) const; // -1 when not listed

Q_SIGNALS:
    void change(); // the current folder is another one

private:
    void fill();

    QString path_;
    QString root_;
};
