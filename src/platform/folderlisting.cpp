/*
 * Lists a folder through open, fdopendir and readdir, so each name arrives as raw bytes and is
 * decoded with FileNames::decode. Each entry is classified from the directory entry's type,
 * falling back to fstatat relative to the same descriptor. The sort helpers compare names with a
 * numeric, case-insensitive collator applied to their FileNames::readable forms.
 */
#include "platform/folderlisting.h"

#include "platform/filenames.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

FolderListing::Kind kindOf(int folderFd, const dirent *entry)
{
    switch (entry->d_type) {
    case DT_REG: return FolderListing::Kind::File;
    case DT_DIR: return FolderListing::Kind::Folder;
    case DT_LNK:
    // fstatat with flags 0 follows links, so a link to a folder lists as Folder, and a broken
    // link, whose stat fails, lists as Other.
    case DT_UNKNOWN: break; // follow the link, or ask when the file system did not say
    default: return FolderListing::Kind::Other;
    }
    struct stat info = {};
    if (::fstatat(folderFd, entry->d_name, &info, 0) != 0)
        return FolderListing::Kind::Other;
    if (S_ISREG(info.st_mode))
        return FolderListing::Kind::File;
    return S_ISDIR(info.st_mode) ? FolderListing::Kind::Folder : FolderListing::Kind::Other;
}

QCollator naturalCollator()
{
    // The "C" locale (no language set) compares code points and ignores the numeric mode.
    QLocale locale;
    // Without this, numeric mode would be ignored and "track10" would sort before "track2".
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English);
    QCollator collator{locale};
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

QList<FolderListing::Entry> FolderListing::list(const QString &folder)
{
    QList<Entry> entries;
    // O_DIRECTORY makes open fail on anything that is not a folder, which yields the empty list.
    const int fd = ::open(FileNames::encode(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return entries;
    DIR *dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return entries;
    }
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        entries.append({FileNames::decode(name), kindOf(fd, entry), name.startsWith('.')});
    }
    ::closedir(dir); // closes fd too
    return entries;
}

bool FolderListing::canList(const QString &folder)
{
    const QByteArray path = FileNames::encode(folder);
    struct stat info = {};
    return !path.isEmpty() && ::stat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode)
           && ::access(path.constData(), R_OK | X_OK) == 0;
}

void FolderListing::sortNaturally(QStringList &names)
{
    const QCollator collator = naturalCollator();
    // stable_sort keeps names the collator ranks equal, such as "a" and "A", in their input order.
    // readable is computed again for each comparison.
    std::stable_sort(names.begin(), names.end(), [&](const QString &a, const QString &b) {
        return collator.compare(FileNames::readable(a), FileNames::readable(b)) < 0;
    });
}

void FolderListing::sortNaturally(QList<Entry> &entries)
{
    const QCollator collator = naturalCollator();
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        return collator.compare(FileNames::readable(a.name), FileNames::readable(b.name)) < 0;
    });
}
