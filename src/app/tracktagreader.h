#pragma once

#include "platform/filetags.h"
#include "platform/id3v1block.h"
#include "platform/serialworker.h"

#include <QObject>
#include <QString>
#include <optional>

// The tags of the file the jukebox plays, for the desktop's media controls. They are read
// on a worker of its own: the file may lie on a mount that does not answer, and the UI
// thread must not wait for it.
class TrackTagReader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    struct Tags
    {
        std::optional<Id3v1Block> id3v1;
        std::optional<FileTags> other; // read only when the file has no ID3v1 block
    };

    // The tags of `path` once they have been read; none while they are being read or when
    // the file has none. Asking about another file than last time starts reading that one.
    const Tags &tagOf(const QString &path);

Q_SIGNALS:
    void arrived(); // the tag of the file last asked about is in

private:
    void land(const QString &path, const Tags &tags);

    QString path_; // the file last asked about
    Tags tags_;
    SerialWorker worker_; // last: stopped before the members its results land in
};
