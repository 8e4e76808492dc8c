/*
 * Chooses a playlist reader or writer by suffix. Files ending in m3u or m3u8 go to M3uFile and pls
 * to PlsFile; anything else is the program's own list format, handled by ListFile. read also
 * expands M3U and PLS lists recursively: entries that are lists are read in their place. A set of
 * canonical paths stops cycles and repeats, and kMaxNesting bounds the depth. A failed nested list
 * becomes a LeftOut entry and does not fail the whole read.
 */
#include "jukebox/playlistfiles.h"

#include "jukebox/m3ufile.h"
#include "jukebox/plsfile.h"

#include <QFileInfo>
#include <QSet>

namespace PlaylistFiles {

namespace {

ListFile::ReadResult readOne(const QString &path)
{
    switch (formatOf(path)) {
    case Format::M3u: return M3uFile::read(path);
    case Format::Pls: return PlsFile::read(path);
    case Format::VantrelList: break;
    }
    return ListFile::read(path);
}

// `opened`: every list read so far for this request, by its path with links resolved.
ListFile::ReadResult readNested(const QString &path, int depth, QSet<QString> &opened)
{
    ListFile::ReadResult list = readOne(path);
    // The program's own lists are never expanded: their entries pass through even when they name
    // other lists.
    if (!isForeignPlaylist(path) || list.notText)
        return list;
    ListFile::ReadResult result;
    // Completeness is that of this list alone; a nested list cut short shows up as Unreadable
    // instead.
    result.complete = list.complete;
    for (const QString &entry : std::as_const(list.entries)) {
        if (!isPlaylist(entry)) {
            result.entries << entry;
            continue;
        }
        const QFileInfo info(entry);
        if (!info.exists()) {
            result.leftOut << LeftOut{entry, LeftOut::Reason::NotFound};
            continue;
        }
        if (info.isDir()) {
            result.entries << entry; // a folder that only looks like a list
            continue;
        }
        // Skipped without a LeftOut entry.
        if (opened.contains(info.canonicalFilePath()))
            continue; // read already: a cycle, or the same list named twice
        // The top list is depth 0, so lists are read down to depth kMaxNesting; a list named at
        // that depth is left out as TooDeep.
        if (depth >= kMaxNesting) {
            result.leftOut << LeftOut{entry, LeftOut::Reason::TooDeep};
            continue;
        }
        // Marked before recursing, so a child that names itself or its parent is skipped.
        opened.insert(info.canonicalFilePath());
        const ListFile::ReadResult child = readNested(entry, depth + 1, opened);
        if (child.notText)
            result.leftOut << LeftOut{entry, LeftOut::Reason::NotAPlaylist};
        else if (!child.complete)
            result.leftOut << LeftOut{entry, LeftOut::Reason::Unreadable};
        // A nested list cut short still gives the entries it read.
        result.entries << child.entries;
        result.leftOut << child.leftOut;
    }
    return result;
}

} // namespace

QString dialogFilter()
{
    // Each description is followed by its patterns after '|'; patterns within one filter are
    // joined with ';'.
    return QStringLiteral("Vantrel list Files|*.Vtrl|M3U playlists (*.m3u *.m3u8)|*.m3u;*.m3u8|"
                          "PLS playlists (*.pls)|*.pls");
}

Format formatOf(const QString &path)
{
    // Lowercased, so "MIX.M3U" counts as M3U.
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return Format::M3u;
    if (suffix == QLatin1String("pls"))
        return Format::Pls;
    // Any other suffix, or none, is read and written as the program's own format.
    return Format::VantrelList;
}

bool isForeignPlaylist(const QString &path) { return formatOf(path) != Format::VantrelList; }

bool isPlaylist(const QString &path)
{
    // Narrower than formatOf: "song.mp3" is the program's own format there but is no playlist
    // here.
    return isForeignPlaylist(path) || QFileInfo(path).suffix().compare(u"vtrl", Qt::CaseInsensitive) == 0;
}

ListFile::ReadResult read(const QString &path)
{
    QSet<QString> opened;
    // The top list is marked first, so a list naming itself is skipped. A missing file has an
    // empty canonical path and is not marked.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (!canonical.isEmpty())
        opened.insert(canonical);
    return readNested(path, 0, opened);
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    // The same suffix rule as reading, so a saved list is read back by the matching reader.
    switch (formatOf(path)) {
    case Format::M3u: return M3uFile::write(path, entries, skipped);
    case Format::Pls: return PlsFile::write(path, entries, skipped);
    case Format::VantrelList: break;
    }
    return ListFile::write(path, entries, skipped);
}

} // namespace PlaylistFiles
