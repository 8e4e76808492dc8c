/*
 * Caches the tags of one file: tagOf returns what is known at once and, for a new path, reads the
 * tags on a worker and hands them back through a queued call, where land stores them and emits
 * arrived.
 */
#include "app/tracktagreader.h"

#include "platform/regularfile.h"

#include <QMetaObject>

const TrackTagReader::Tags &TrackTagReader::tagOf(const QString &path)
{
    if (path == path_)
        return tags_;
    path_ = path;
    tags_ = {};
    if (!path.isEmpty()) {
        // Tries the ID3v1 block at the file's end first and reads other tags only when that block
        // does not parse.
        worker_.post([this, path] {
            Tags tags;
            if (const std::optional<QByteArray> tail = RegularFile::readTail(path, Id3v1Block::kSize))
                tags.id3v1 = Id3v1Block::parse(*tail);
            if (!tags.id3v1)
                tags.other = FileTags::read(path);
            QMetaObject::invokeMethod(this, [this, path, tags] { land(path, tags); }, Qt::QueuedConnection);
        });
    }
    return tags_;
}

void TrackTagReader::land(const QString &path, const Tags &tags)
{
    if (path != path_)
        return; // another file was asked about since
    tags_ = tags;
    if (tags_.id3v1 || tags_.other)
        Q_EMIT arrived();
}
