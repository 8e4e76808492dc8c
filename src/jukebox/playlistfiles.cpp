#include "jukebox/playlistfiles.h"

#include "jukebox/m3ufile.h"
#include "jukebox/plsfile.h"

#include <QFileInfo>

namespace PlaylistFiles {

QString dialogFilter()
{
    return QStringLiteral("Vantrel list Files|*.Vtrl|M3U playlists (*.m3u *.m3u8)|*.m3u;*.m3u8|"
                          "PLS playlists (*.pls)|*.pls");
}

Format formatOf(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("m3u") || suffix == QLatin1String("m3u8"))
        return Format::M3u;
    if (suffix == QLatin1String("pls"))
        return Format::Pls;
    return Format::VantrelList;
}

bool isForeignPlaylist(const QString &path) { return formatOf(path) != Format::VantrelList; }

ListFile::ReadResult read(const QString &path)
{
    switch (formatOf(path)) {
    case Format::M3u: return M3uFile::read(path);
    case Format::Pls: return PlsFile::read(path);
    case Format::VantrelList: break;
    }
    return ListFile::read(path);
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    switch (formatOf(path)) {
    case Format::M3u: return M3uFile::write(path, entries, skipped);
    case Format::Pls: return PlsFile::write(path, entries, skipped);
    case Format::VantrelList: break;
    }
    return ListFile::write(path, entries, skipped);
}

} // namespace PlaylistFiles
