#include "jukebox/listfile.h"

#include "platform/filenames.h"
#include "platform/regularfile.h"

#include <QSaveFile>
#include <algorithm>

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

bool isText(const QByteArray &data)
{
    if (data.contains('\0'))
        return false;
    // A name may hold an odd control character; a binary file holds one in every ten bytes.
    const qsizetype controls = std::count_if(data.cbegin(), data.cend(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || byte == 0x7F;
    });
    return controls <= data.size() / 100;
}

ReadResult notText()
{
    ReadResult result;
    result.notText = true;
    return result;
}

ReadResult read(const QString &path)
{
    const std::optional<QByteArray> data = RegularFile::read(path, kMaxFileBytes);
    if (!data)
        return {};
    return isText(*data) ? parse(*data) : notText();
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
