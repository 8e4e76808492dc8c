#include "platform/filetags.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>
#include <taglib/tfilestream.h>
#include <unistd.h>

namespace {

// A stream over a duplicate of the caller's descriptor that still answers with the file's
// name, so the reader is chosen by extension as for a path rather than by sniffing bytes.
class NamedStream : public TagLib::FileStream
{
public:
    NamedStream(int fd, const QByteArray &name) : TagLib::FileStream(fd, true), name_(name) {}
    TagLib::FileName name() const override { return name_.constData(); }

private:
    QByteArray name_;
};

QString fieldText(const TagLib::String &value)
{
    QString text = QString::fromStdString(value.to8Bit(true));
    // Multi-value frames arrive NUL-separated and some taggers leave line breaks: one line.
    for (QChar &c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            c = u' ';
    text = text.trimmed();
    if (text.size() > FileTags::kMaxLength)
        text.truncate(FileTags::kMaxLength);
    return text;
}

} // namespace

std::optional<FileTags> FileTags::readOpen(int fd, const QString &name)
{
    struct stat st;
    // An empty file has no tags; a search over every file meets thousands of them.
    if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return std::nullopt;
    // The stream closes what it is given; the caller keeps its own descriptor and offset.
    const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0)
        return std::nullopt;
    const off_t offset = lseek(fd, 0, SEEK_CUR);
    std::optional<FileTags> result;
    {
        NamedStream stream(copy, QFile::encodeName(name));
        if (stream.isOpen()) {
            const TagLib::FileRef ref(&stream, false);
            if (const TagLib::Tag *tag = ref.isNull() ? nullptr : ref.tag()) {
                FileTags tags{fieldText(tag->title()), fieldText(tag->artist()), fieldText(tag->album())};
                if (!tags.title.isEmpty() || !tags.artist.isEmpty())
                    result = std::move(tags);
            }
        } else {
            close(copy);
        }
    }
    // The duplicate shares the offset, which the reader moved.
    if (offset >= 0)
        lseek(fd, offset, SEEK_SET);
    return result;
}

std::optional<FileTags> FileTags::read(const QString &path)
{
    // Non-blocking, so opening a FIFO returns at once; readOpen then refuses it.
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return std::nullopt;
    const qsizetype slash = path.lastIndexOf(u'/');
    std::optional<FileTags> tags = readOpen(fd, slash < 0 ? path : path.mid(slash + 1));
    close(fd);
    return tags;
}
