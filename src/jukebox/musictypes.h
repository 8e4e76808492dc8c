#pragma once

#include <QStringList>
#include <span>

// The file types the add-music panel offers, by position, and what else picks music files
// (the command line, dropped folders) accepts.
namespace MusicTypes {

struct FileType
{
    const char *type;
    const char *pattern;
};

// The dashboard's own types first, in their order; the modern ones after them.
std::span<const FileType> fileTypes();

// Every pattern of fileTypes(), for QDir name filters (compared without regard to case).
QStringList patterns();

// Whether a file name ends in one of the types' extensions, without regard to case.
bool isMusicFile(const QString &fileName);

} // namespace MusicTypes
