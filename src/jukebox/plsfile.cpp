/*
 * Reads and writes PLS lists. parse keeps only FileN lines, in a map keyed by N, and emits their
 * paths in rising number order, so "File3" before "File1" in the file still reads back as 1, then
 * 3. read loads the bytes, refuses non-text, and resolves relative lines against the list's own
 * folder. format numbers the written entries from 1 without gaps, adding a title and length for
 * each.
 */
#include "jukebox/plsfile.h"

#include "jukebox/playlistlocation.h"

#include <QFileInfo>
#include <map>

namespace PlsFile {

ListFile::ReadResult parse(const QByteArray &data, const QString &folder)
{
    ListFile::ReadResult result;
    std::map<int, QString> files; // by entry number
    const QList<QByteArray> lines = PlaylistLocation::lines(data);
    for (const QByteArray &line : lines) {
        const QString text = PlaylistLocation::decodeLine(line).trimmed();
        // Case-insensitive, so "FILE2" counts; Title and Length lines fail here or at the number
        // check.
        if (!text.startsWith(QStringLiteral("file"), Qt::CaseInsensitive))
            continue;
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        bool numbered = false;
        // The text between "File" and "=": "File12 = x" gives 12, while "Files=x" gives no number
        // and is skipped.
        const int number = text.mid(4, equals - 4).trimmed().toInt(&numbered);
        if (!numbered)
            continue;
        const QString path = PlaylistLocation::resolve(text.mid(equals + 1), folder);
        if (!path.isEmpty())
            files[number] = path;
    }
    for (const auto &[number, path] : files)
        result.entries << path;
    // Complete even when no line named a file.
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

QByteArray format(const QStringList &entries, QStringList *skipped)
{
    QByteArray body;
    int n = 0;
    for (const QString &entry : entries) {
        // An empty entry is dropped without going to skipped.
        if (entry.isEmpty())
            continue;
        if (entry.contains(u'\n') || entry.contains(u'\r')) {
            if (skipped)
                *skipped << entry;
            continue;
        }
        // Numbered after the skips: ["a", "", "b"] gives File1=a, File2=b and NumberOfEntries=2.
        const QByteArray number = QByteArray::number(++n);
        body += "File" + number + '=' + entry.toUtf8() + '\n';
        body += "Title" + number + '=' + PlaylistLocation::titleOf(entry).toUtf8() + '\n';
        body += "Length" + number + "=-1\n";
    }
    return "[playlist]\n" + body + "NumberOfEntries=" + QByteArray::number(n) + "\nVersion=2\n";
}

bool write(const QString &path, const QStringList &entries, QStringList *skipped)
{
    return PlaylistLocation::save(path, format(entries, skipped));
}

} // namespace PlsFile
