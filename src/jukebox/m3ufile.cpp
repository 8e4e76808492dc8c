#include "jukebox/m3ufile.h"

#include "jukebox/playlistlocation.h"

#include <QFileInfo>
#include <QUrl>

namespace M3uFile {

namespace {

// What a reader makes of a written line.
QString readBack(const QString &line, const QString &folder)
{
    const QString text = line.trimmed();
    return text.isEmpty() || text.startsWith(u'#') ? QString() : PlaylistLocation::resolve(text, folder);
}

// The line for an entry, the first form that reads back as the entry itself: relative
// inside the list's folder, then "./" before it (a name that begins with a blank, ":" or
// "file:"), then the full path, then a file URL (a name that ends with a blank).
QString lineFor(const QString &entry, const QString &folder)
{
    const QString relative = PlaylistLocation::relativeWhenInside(entry, folder);
    const QString candidates[] = {relative, QStringLiteral("./") + relative, entry,
                                  QString::fromUtf8(QUrl::fromLocalFile(entry).toEncoded())};
    for (const QString &line : candidates)
        if (readBack(line, folder) == entry)
            return line;
    return relative; // not a clean absolute path: no form reads back exactly
}

} // namespace

ListFile::ReadResult parse(const QByteArray &data, const QString &folder)
{
    ListFile::ReadResult result;
    const QList<QByteArray> lines = PlaylistLocation::lines(data);
    for (const QByteArray &line : lines) {
        const QString path = readBack(PlaylistLocation::decodeLine(line), folder);
        if (!path.isEmpty())
            result.entries << path;
    }
    result.complete = true;
    return result;
}

ListFile::ReadResult read(const QString &path)
{
    const std::optional<QByteArray> data = PlaylistLocation::load(path);
    if (!data)
        return {};
    return ListFile::isText(*data) ? parse(*data, QFileInfo(path).absolutePath()) : ListFile::notText();
}

QByteArray format(const QStringList &entries, const QString &folder, QStringList *skipped)
{
    QByteArray out = "#EXTM3U\n";
    for (const QString &entry : entries) {
        if (entry.isEmpty())
            continue; // an empty line would read back as nothing
        if (entry.contains(u'\n') || entry.contains(u'\r')) {
            if (skipped)
                *skipped << entry;
            continue;
        }
        out += "#EXTINF:-1," + PlaylistLocation::titleOf(entry).toUtf8() + '\n';
        out += lineFor(entry, folder).toUtf8() + '\n';
    }
    return out;
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    return PlaylistLocation::save(path, format(entries, QFileInfo(path).absolutePath(), skipped));
}

} // namespace M3uFile
