#include "jukebox/listfile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace ListFile {
namespace {

// List files written before UTF-8 were in the single-byte Windows set; a field that is not
// valid UTF-8 is read as Latin-1 rather than mangled.
QString decodeField(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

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
        result.entries << decodeField(data.mid(start, end - start));
        consumeTerminator();
    }
    result.complete = true;
    return result;
}

ReadResult read(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // A list file's size is bounded by its fields; a file far beyond any playlist is refused
    // before it is read into memory.
    constexpr qint64 kMaxFileBytes = qint64(512) * 1024 * 1024;
    if (file.size() > kMaxFileBytes)
        return {};
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return parse(data);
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
            out += '"' + entry.toUtf8() + "\"\r\n";
        } else if (canStore(entry)) {
            out += entry.toUtf8() + "\r\n"; // unquoted: it reads back exactly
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
