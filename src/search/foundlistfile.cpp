#include "search/foundlistfile.h"

#include <QFile>
#include <QSaveFile>

namespace FoundListFile {

bool write(const QString &path, const std::vector<FoundFile> &files)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    constexpr qsizetype kFlushAt = 1 << 16; // bytes gathered per write
    for (const FoundFile &f : files) {
        // The names' own bytes, as the file system gave them.
        block += QFile::encodeName(f.folder);
        block += QFile::encodeName(f.name);
        block += '\n';
        if (block.size() >= kFlushAt) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block);
    return out.commit();
}

} // namespace FoundListFile
