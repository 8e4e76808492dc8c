#include "platform/cuesheet.h"

#include "platform/filenames.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace CueSheet {
namespace {

constexpr qint64 kMaxSheetBytes = 256 * 1024; // a sheet of 99 tracks with CD-Text is a few KiB

bool isSheet(const QString &drive) { return drive.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive); }

// The sheet's text, or nothing for what is not a small regular file.
QByteArray readSheet(const QString &path)
{
    const int fd = ::open(FileNames::encode(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return {};
    QByteArray text;
    struct stat info = {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxSheetBytes) {
        text.resize(qsizetype(info.st_size));
        const ssize_t got = ::read(fd, text.data(), size_t(text.size()));
        text.resize(got > 0 ? qsizetype(got) : 0);
    }
    ::close(fd);
    return text;
}

// The data file libcdio opens for `sheet`: its name with "cue" turned to "bin" in the same
// case; "" for a mixed-case extension, which libcdio refuses.
QString libcdioDataName(const QString &sheet)
{
    if (sheet.endsWith(QLatin1String(".cue")))
        return sheet.chopped(3) + QStringLiteral("bin");
    if (sheet.endsWith(QLatin1String(".CUE")))
        return sheet.chopped(3) + QStringLiteral("BIN");
    return {};
}

bool sameFile(const QString &a, const QString &b)
{
    struct stat sa = {}, sb = {};
    return ::stat(FileNames::encode(a).constData(), &sa) == 0 && ::stat(FileNames::encode(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// `link` made to point at `target`, or left when it already does.
bool linkTo(const QString &target, const QString &link)
{
    const QByteArray l = FileNames::encode(link);
    const QByteArray t = FileNames::encode(target);
    if (::symlink(t.constData(), l.constData()) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    QByteArray now(4096, '\0');
    const ssize_t n = ::readlink(l.constData(), now.data(), size_t(now.size()));
    if (n > 0 && now.left(qsizetype(n)) == t)
        return true;
    // The sheet names another file since: the link follows it.
    return ::unlink(l.constData()) == 0 && ::symlink(t.constData(), l.constData()) == 0;
}

} // namespace

QString fileLine(const QByteArray &sheet)
{
    for (QByteArray line : sheet.split('\n')) {
        line = line.trimmed();
        if (!line.startsWith("FILE ") && !line.startsWith("FILE\t"))
            continue;
        QByteArray rest = line.mid(5).trimmed();
        QByteArray name;
        if (rest.startsWith('"')) {
            const qsizetype close = rest.indexOf('"', 1);
            name = close > 0 ? rest.mid(1, close - 1) : rest.mid(1);
        } else {
            // Unquoted: the name runs to the last blank, before the file's type.
            const qsizetype blank = std::max(rest.lastIndexOf(' '), rest.lastIndexOf('\t'));
            name = blank > 0 ? rest.left(blank).trimmed() : rest;
        }
        return FileNames::decode(name).replace(u'\\', u'/');
    }
    return {};
}

QString findDataFile(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString exact = QDir::isAbsolutePath(name) ? name : QDir(folder).filePath(name);
    if (FileNames::isRegularFile(exact))
        return exact;
    const QFileInfo wanted(exact);
    const QDir dir = wanted.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0 && FileNames::isRegularFile(dir.filePath(entry)))
            return dir.filePath(entry);
    return {};
}

QString forLibcdio(const QString &drive)
{
    if (!isSheet(drive))
        return drive;
    const QString sheet = QFileInfo(drive).absoluteFilePath();
    const QString data = findDataFile(QFileInfo(sheet).path(), fileLine(readSheet(sheet)));
    const QString expected = libcdioDataName(sheet);
    if (data.isEmpty() || (!expected.isEmpty() && sameFile(data, expected)))
        return drive;

    // Removed with the process. One sub-folder per sheet, so sheets never share a data link.
    static QTemporaryDir staging(QDir::tempPath() + QStringLiteral("/vantrel-cue-XXXXXX"));
    if (!staging.isValid())
        return drive;
    const QByteArray key = QCryptographicHash::hash(FileNames::encode(sheet), QCryptographicHash::Sha1).toHex().left(16);
    const QString folder = staging.filePath(QString::fromLatin1(key));
    QDir().mkpath(folder);
    const QString stagedSheet = folder + QStringLiteral("/image.cue");
    if (!linkTo(sheet, stagedSheet) || !linkTo(QFileInfo(data).absoluteFilePath(), folder + QStringLiteral("/image.bin")))
        return drive;
    return stagedSheet;
}

} // namespace CueSheet
