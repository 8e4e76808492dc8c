#include "jukebox/m3ufile.h"

#include "jukebox/playlistlocation.h"

#include <QFileInfo>

namespace M3uFile {

ListFile::ReadResult parse(const QByteArray &data, const QString &folder)
{
    ListFile::ReadResult result;
    const QList<QByteArray> lines = PlaylistLocation::lines(data);
    for (const QByteArray &line : lines) {
        const QString text = PlaylistLocation::decodeLine(line).trimmed();
        if (text.isEmpty() || text.startsWith(u'#'))
            continue;
        const QString path = PlaylistLocation::resolve(text, folder);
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
        out += PlaylistLocation::relativeWhenInside(entry, folder).toUtf8() + '\n';
    }
    return out;
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    return PlaylistLocation::save(path, format(entries, QFileInfo(path).absolutePath(), skipped));
}

} // namespace M3uFile
