#include "app/tracktagreader.h"

#include "platform/regularfile.h"

#include <QMetaObject>

const std::optional<Id3v1Block> &TrackTagReader::tagOf(const QString &path)
{
    if (path == path_)
        return tag_;
    path_ = path;
    tag_.reset();
    if (!path.isEmpty()) {
        worker_.post([this, path] {
            std::optional<Id3v1Block> tag;
            if (const std::optional<QByteArray> tail = RegularFile::readTail(path, Id3v1Block::kSize))
                tag = Id3v1Block::parse(*tail);
            QMetaObject::invokeMethod(this, [this, path, tag] { land(path, tag); }, Qt::QueuedConnection);
        });
    }
    return tag_;
}

void TrackTagReader::land(const QString &path, const std::optional<Id3v1Block> &tag)
{
    if (path != path_)
        return; // another file was asked about since
    tag_ = tag;
    if (tag_)
        Q_EMIT arrived();
}
