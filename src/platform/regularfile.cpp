/*
 * Opens a user's file only after its name resolves to a regular file, confirms the open descriptor
 * is still one, and keeps the descriptor and the size seen at open time. Reads then go straight to
 * that descriptor: readAll to the end, readAt at a fixed offset. takeDevice instead hands the
 * descriptor to a QFile for readers that want a device. The static helpers build a temporary
 * object, so each of them opens, reads and closes the file in one call.
 */
#include "platform/regularfile.h"

#include "platform/filenames.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

RegularFile::RegularFile(const QString &path)
{
    const QByteArray name = FileNames::encode(path);
    if (!FileNames::isRegularFile(name))
        return;
    // O_NONBLOCK in case a FIFO took the name's place after the check: the open then
    // returns at once and fstat refuses it.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    // On any failure fd_ stays -1, so isOpen() is false and every read returns nothing.
    if (fd < 0)
        return;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    fd_ = fd;
    size_ = info.st_size;
}

RegularFile::~RegularFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

std::optional<QByteArray> RegularFile::readAll(qint64 maxBytes)
{
    if (fd_ < 0)
        return std::nullopt;
    QByteArray data;
    constexpr qsizetype kChunk = 1 << 20;
    // What the file claims is only a hint; without it a large file is copied as it grows.
    if (size_ > 0)
        data.reserve(qsizetype(std::min<qint64>(size_, maxBytes)) + kChunk);
    for (;;) {
        // The check runs before each read, so data that grew past the limit is refused before the
        // end is confirmed. With maxBytes 10 and a 10-byte file, the first read gets 10, 10 > 10
        // is false, the next read gets 0, and the data is returned.
        if (data.size() > maxBytes)
            return std::nullopt;
        const qsizetype have = data.size();
        data.resize(have + kChunk);
        const ssize_t got = ::read(fd_, data.data() + have, size_t(kChunk));
        // Trims the buffer back to the bytes actually read, treating an error as zero bytes.
        data.resize(have + std::max<ssize_t>(got, 0));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return data;
    }
}

std::optional<QByteArray> RegularFile::readAt(qint64 offset, qint64 length)
{
    if (fd_ < 0 || offset < 0 || length < 0)
        return std::nullopt;
    QByteArray data(qsizetype(length), Qt::Uninitialized);
    qint64 have = 0;
    while (have < length) {
        const ssize_t got = ::pread(fd_, data.data() + have, size_t(length - have), off_t(offset + have));
        if (got < 0 && errno == EINTR)
            continue;
        // A zero-byte read means the file ended before `length` bytes, and the whole read is
        // refused.
        if (got <= 0)
            return std::nullopt;
        have += got;
    }
    return data;
}

std::unique_ptr<QFile> RegularFile::takeDevice()
{
    if (fd_ < 0)
        return nullptr;
    auto file = std::make_unique<QFile>();
    if (!file->open(fd_, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return nullptr; // the descriptor stays ours and is closed with us
    // From here the QFile owns the descriptor, so our destructor no longer closes it.
    fd_ = -1;
    return file;
}

std::optional<QByteArray> RegularFile::read(const QString &path, qint64 maxBytes)
{
    return RegularFile(path).readAll(maxBytes);
}

std::optional<QByteArray> RegularFile::readTail(const QString &path, qint64 length)
{
    RegularFile file(path);
    // A file that failed to open has size 0, so the offset is negative and readAt returns nothing.
    return file.readAt(file.size() - length, length);
}
