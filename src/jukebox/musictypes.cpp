/*
 * Holds a fixed table of music types with their name-filter patterns, in the order the panel
 * offers them. Both the pattern list and the extension check are derived from this one table.
 */
#include "jukebox/musictypes.h"

namespace MusicTypes {
namespace {

constexpr FileType kFileTypes[] = {
    {"mp3", "*.mp3"}, {"avi", "*.avi"}, {"asf", "*.asf"}, {"mpeg", "*.mpeg"}, {"mpg", "*.mpg"},
    {"wav", "*.wav"}, {"wmv", "*.wmv"}, {"wma", "*.wma"}, {"cda", "*.cda"},   {"mid", "*.mid"},
    {"midi", "*.midi"}, {"flac", "*.flac"}, {"ogg", "*.ogg"}, {"opus", "*.opus"}, {"m4a", "*.m4a"},
};

} // namespace

std::span<const FileType> fileTypes() { return kFileTypes; }

QStringList patterns()
{
    QStringList result;
    for (const FileType &t : kFileTypes)
        result << QString::fromLatin1(t.pattern);
    return result;
}

bool isMusicFile(const QString &fileName)
{
    for (const FileType &t : kFileTypes)
        if (fileName.endsWith(QString::fromLatin1(t.pattern + 1), Qt::CaseInsensitive))
            return true;
    return false;
}

} // namespace MusicTypes
