#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The entries of one folder, read with the file system's own calls so that a name that is
// not UTF-8 is listed too and kept byte for byte (see FileNames). Qt's own listing drops
// such names.
class FolderListing
{
public:
    enum class Kind { File, Folder, Other };
    struct Entry
    {
        QString name; // decoded by FileNames::decode
        Kind kind;    // a link counts as what it points to
        bool hidden;  // the name starts with a dot
    };

    // Every entry but "." and "..", unsorted; empty when the folder cannot be read.
    static QList<Entry> list(const QString &folder);
    // Whether `folder` is a folder (or a link to one) that may be listed.
    static bool canList(const QString &folder);

    // Names as a person sorts them in their own language, numbers by value ("2" before
    // "10"), compared as FileNames::readable() shows them.
    static void sortNaturally(QStringList &names);
    static void sortNaturally(QList<Entry> &entries);
};
