#include "search/drivewalker.h"

#include "platform/filenames.h"
#include "platform/filetags.h"
#include "platform/id3v1block.h"
#include "search/searchfields.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_set>

namespace {

class Walk
{
public:
    Walk(const std::string &type, dev_t device, const std::atomic<bool> *cancel, std::vector<FoundFile> &out)
        : type_(type), device_(device), cancel_(cancel), out_(out)
    {
    }

    // Takes ownership of `fd`, an open folder whose path is `path` (ending in "/").
    void folder(int fd, const QString &path);
    bool enter(ino_t inode) { return visited_.insert(inode).second; }

private:
    void readFile(int folderFd, const std::string &name, const QString &path);

    const std::string type_;
    const dev_t device_;
    const std::atomic<bool> *cancel_;
    std::vector<FoundFile> &out_;
    std::unordered_set<ino_t> visited_; // folders entered; one device, so the inode names them
};

void Walk::folder(int fd, const QString &path)
{
    DIR *dir = fdopendir(fd);
    if (!dir) {
        close(fd);
        return;
    }
    if (cancel_ && cancel_->load(std::memory_order_relaxed)) {
        closedir(dir);
        return;
    }
    const int dfd = dirfd(dir);
    std::vector<std::string> folders;
    std::vector<std::string> files;
    while (const dirent *e = readdir(dir)) {
        const char *name = e->d_name;
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
            continue;
        unsigned char kind = e->d_type;
        if (kind == DT_UNKNOWN) {
            // Some file systems do not say; only then is the entry stat-ed.
            struct stat st;
            if (fstatat(dfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            kind = S_ISDIR(st.st_mode) ? DT_DIR : S_ISREG(st.st_mode) ? DT_REG : DT_UNKNOWN;
        }
        if (kind == DT_DIR)
            folders.emplace_back(name);
        else if (kind == DT_REG && SearchFields::hasType(name, type_))
            files.emplace_back(name);
    }

    for (const std::string &name : folders) {
        const int child = openat(dfd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (child < 0)
            continue; // unreadable: skipped
        struct stat st;
        // Another device is a mount inside the drive (or a pseudo file system); a folder
        // seen before is a bind mount looping back.
        if (fstat(child, &st) != 0 || st.st_dev != device_ || !enter(st.st_ino)) {
            close(child);
            continue;
        }
        folder(child, path + FileNames::decode(QByteArrayView(name.data(), qsizetype(name.size()))) + u'/');
    }
    for (const std::string &name : files)
        readFile(dfd, name, path);
    closedir(dir);
}

void Walk::readFile(int folderFd, const std::string &name, const QString &path)
{
    // The name's own bytes, whatever their encoding, so the row plays and is added as found.
    FoundFile found{FileNames::decode(QByteArrayView(name.data(), qsizetype(name.size()))), path, SearchFields::kUnknown,
                    SearchFields::kUnknown, 0};
    struct stat st;
    const int fd = openat(folderFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Found all the same, with what can be known without reading it.
        if (fstatat(folderFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
            found.size = st.st_size;
        out_.push_back(std::move(found));
        return;
    }
    if (fstat(fd, &st) == 0) {
        found.size = st.st_size;
        char tail[Id3v1Block::kSize];
        std::optional<Id3v1Block> tag;
        if (st.st_size >= Id3v1Block::kSize
            && pread(fd, tail, sizeof tail, st.st_size - Id3v1Block::kSize) == Id3v1Block::kSize)
            tag = Id3v1Block::parse(QByteArray::fromRawData(tail, sizeof tail));
        if (tag) {
            found.artist = SearchFields::tagText(tag->artist);
            found.title = SearchFields::tagText(tag->title);
        } else if (const std::optional<FileTags> other = FileTags::readOpen(fd, found.name)) {
            found.artist = SearchFields::otherTagText(other->artist);
            found.title = SearchFields::otherTagText(other->title);
        }
    }
    close(fd);
    out_.push_back(std::move(found));
}

} // namespace

DriveWalker::Result DriveWalker::walk(const QString &root, const QString &type, const std::atomic<bool> *cancel)
{
    Result result;
    const QByteArray rootPath = FileNames::encode(root);
    const int fd = open(rootPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        // No medium, unmounted, or gone since the drive list was read.
        const bool missing = errno == ENOENT || errno == ENOTDIR || errno == ENOMEDIUM || errno == ENODEV
                             || errno == ENXIO;
        result.root = missing ? Root::Missing : Root::Unreadable;
        return result;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        close(fd);
        result.root = Root::Unreadable;
        return result;
    }
    result.root = Root::Opened;
    Walk walk(type.toStdString(), st.st_dev, cancel, result.files);
    walk.enter(st.st_ino);
    walk.folder(fd, root.endsWith(u'/') ? root : root + u'/');
    return result;
}
