/*
 * Helpers shared by the foreign playlist readers and writers. Readers take a file's bytes from
 * load, split them with lines, turn each into text with decodeLine and into a cleaned local
 * absolute path with resolve, which returns "" for anything that is not local. relativeWhenInside
 * turns a path back into a list line, and save writes the finished bytes.
 */
#include "jukebox/playlistlocation.h"

#include "platform/regularfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QUrl>

namespace PlaylistLocation {

QString resolve(const QString &line, const QString &folder)
{
    const QString text = line.trimmed();
    if (text.isEmpty())
        return {};
    // Already absolute; cleanPath folds "." and ".." and doubled slashes, so "/a/./b/../c" gives
    // "/a/c".
    if (text.startsWith(u'/'))
        return QDir::cleanPath(text);
    if (text.startsWith(QStringLiteral("file:"), Qt::CaseInsensitive)) {
        const QUrl url(text);
        // QUrl decodes percent escapes; only a URL that QUrl treats as a local file yields a path.
        return url.isLocalFile() ? QDir::cleanPath(url.toLocalFile()) : QString();
    }
    // "http://...", "rtsp://..." and the like: the jukebox plays local files only.
    const qsizetype colon = text.indexOf(QStringLiteral("://"));
    if (colon > 0 && !text.left(colon).contains(u'/'))
        return {};
    // With folder "/m/pop", the line "../x.mp3" becomes "/m/x.mp3".
    return QDir::cleanPath(QDir(folder).absoluteFilePath(text));
}

QString relativeWhenInside(const QString &entry, const QString &folder)
{
    // Only an absolute entry can lie inside a folder; an empty folder leaves every entry as it is.
    if (folder.isEmpty() || !entry.startsWith(u'/'))
        return entry;
    const QString base = QDir::cleanPath(folder);
    // The trailing slash keeps "/music" from matching "/musicbox/a"; a folder of "/" is already
    // its own prefix.
    const QString prefix = base.endsWith(u'/') ? base : base + u'/';
    if (!entry.startsWith(prefix))
        return entry;
    const QString relative = entry.mid(prefix.size());
    // A relative name that begins with "#" would read back as a comment.
    return relative.startsWith(u'#') ? QStringLiteral("./") + relative : relative;
}

QString decodeLine(const QByteArray &bytes)
{
    // Stateless, so each line is judged alone; one invalid sequence sends the whole line to
    // Latin-1, which decodes any byte.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return text;
}

QList<QByteArray> lines(const QByteArray &data)
{
    QByteArray text = data;
    if (text.startsWith("\xEF\xBB\xBF"))
        text.remove(0, 3);
    // A final newline leaves an empty last line, which resolve turns into "".
    QList<QByteArray> result = text.split('\n');
    for (QByteArray &line : result)
        if (line.endsWith('\r'))
            line.chop(1);
    return result;
}

QString titleOf(const QString &entry) { return QFileInfo(entry).completeBaseName(); }

std::optional<QByteArray> load(const QString &path)
{
    // 64 MiB.
    constexpr qint64 kMaxFileBytes = qint64(64) * 1024 * 1024;
    return RegularFile::read(path, kMaxFileBytes);
}

bool save(const QString &path, const QByteArray &data)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A short write is cancelled so that commit never replaces the old file with a partial one.
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace PlaylistLocation
