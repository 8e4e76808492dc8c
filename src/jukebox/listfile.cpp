#include "jukebox/listfile.h"

#include "platform/filenames.h"

#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ListFile {
namespace {

// A field is a path, kept byte for byte: a name that is not valid UTF-8 (an old Latin-1
// name on disk) must still name the same file when it is played and written back.
QString decodeField(QByteArrayView bytes) { return FileNames::decode(bytes); }

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

} // namespace

ReadResult parse(const QByteArray &data)
{
    ReadResult result;
    const qsizetype n = data.size();
    qsizetype i = 0;

    // Consumes the comma or line end (CR LF, lone CR, lone LF) at i, if any.
    const auto consumeTerminator = [&] {
        if (i >= n)
            return;
        if (data[i] == '\r' && i + 1 < n && data[i + 1] == '\n')
            i += 2;
        else
            ++i;
    };

    for (;;) {
        while (i < n && isBlank(data[i]))
            ++i;
        if (i >= n)
            break; // the end came before a field started

        qsizetype start = 0, end = 0;
        if (data[i] == '"') {
            start = ++i;
            while (i < n && data[i] != '"')
                ++i;
            end = i;
            if (i < n)
                ++i; // closing quote
            while (i < n && data[i] != ',' && !isLineEnd(data[i]))
                ++i;
        } else {
            start = i;
            while (i < n && data[i] != ',' && !isLineEnd(data[i]))
                ++i;
            end = i;
        }
        if (end - start > kMaxFieldBytes)
            return result;
        result.entries << decodeField(QByteArrayView(data.constData() + start, end - start));
        consumeTerminator();
    }
    result.complete = true;
    return result;
}

std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes)
{
    // Without O_NONBLOCK opening a FIFO waits for a writer.
    const int fd = ::open(FileNames::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    // The bytes actually read are counted, not the size the file claims.
    QByteArray data;
    // What the file claims is only a hint; without it a large file is copied as it grows.
    if (info.st_size > 0)
        data.reserve(qsizetype(std::min<qint64>(info.st_size, maxBytes)) + (1 << 20));
    bool failed = false;
    for (;;) {
        if (data.size() > maxBytes) {
            failed = true;
            break;
        }
        const qsizetype chunk = 1 << 20;
        const qsizetype have = data.size();
        data.resize(have + chunk);
        const ssize_t got = ::read(fd, data.data() + have, size_t(chunk));
        if (got < 0 && errno == EINTR) {
            data.resize(have);
            continue;
        }
        data.resize(have + std::max<ssize_t>(got, 0));
        if (got <= 0) {
            failed = got < 0;
            break;
        }
    }
    ::close(fd);
    if (failed)
        return std::nullopt;
    return data;
}

ReadResult read(const QString &path)
{
    const std::optional<QByteArray> data = readRegularFile(path, kMaxFileBytes);
    return data ? parse(*data) : ReadResult{};
}

bool canStore(const QString &entry)
{
    if (!entry.contains(u'"'))
        return true;
    if (entry.contains(u',') || entry.contains(u'\r') || entry.contains(u'\n'))
        return false;
    return !(entry.startsWith(u' ') || entry.startsWith(u'\t') || entry.startsWith(u'"'));
}

QByteArray format(const QStringList &entries, QStringList *skipped)
{
    QByteArray out;
    out.reserve(entries.size() * 64);
    for (const QString &entry : entries) {
        if (!entry.contains(u'"')) {
            out += '"' + FileNames::encode(entry) + "\"\r\n";
        } else if (canStore(entry)) {
            out += FileNames::encode(entry) + "\r\n"; // unquoted: it reads back exactly
        } else if (skipped) {
            *skipped << entry;
        }
    }
    return out;
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = format(entries, skipped);
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace ListFile
