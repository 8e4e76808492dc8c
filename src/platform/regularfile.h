#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class QFile;

// A user's file opened for reading only when it is a regular file (or a link to one).
// A FIFO waits for a writer and a device node may wait on its hardware, so anything else
// is refused before it is opened (and checked again on the open descriptor, in case the
// name changed in between); every reader of a user's file goes through here.
class RegularFile
{
public:
    explicit RegularFile(const QString &path);
    ~RegularFile();
    RegularFile(const RegularFile &) = delete;
    RegularFile &operator=(const RegularFile &) = delete;

    bool isOpen() const { return fd_ >= 0; }
    qint64 size() const { return size_; } // bytes, as the file claimed when opened

    // The bytes read, up to the end; nothing when a read fails or more than `maxBytes`
    // (the bytes actually read, not the size the file claims) would be needed.
    std::optional<QByteArray> readAll(qint64 maxBytes);
    // `length` bytes from `offset`; nothing when fewer are there.
    std::optional<QByteArray> readAt(qint64 offset, qint64 length);
    // The open file as a device for readers that take one (pictures); it owns the
    // descriptor from then on. Null when this is not open.
    std::unique_ptr<QFile> takeDevice();

    // Shorthands for the usual reads of a whole file and of its last `length` bytes.
    static std::optional<QByteArray> read(const QString &path, qint64 maxBytes);
    static std::optional<QByteArray> readTail(const QString &path, qint64 length);

private:
    int fd_ = -1;
    qint64 size_ = 0;
};
