#include "search/foundlistfile.h"

#include "platform/filenames.h"

#include <QSaveFile>

namespace FoundListFile {

QByteArray line(const FoundFile &file)
{
    // The path's own bytes, as the file system gave them, encoding and all.
    const QByteArray path = FileNames::encode(file.fullPath());
    // A name may hold a line break: quoted, as the list files quote, it stays one entry.
    if (path.contains('\n') || path.contains('\r'))
        return '"' + path + "\"\n";
    return path + '\n';
}

bool write(const QString &path, const std::vector<FoundFile> &files)
{
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    QByteArray block;
    constexpr qsizetype kFlushAt = 1 << 16; // bytes gathered per write
    for (const FoundFile &f : files) {
        block += line(f);
        if (block.size() >= kFlushAt) {
            out.write(block);
            block.clear();
        }
    }
    out.write(block);
    return out.commit();
}

} // namespace FoundListFile
