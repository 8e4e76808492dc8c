#pragma once

#include "platform/id3v1block.h"
#include "platform/serialworker.h"

#include <QObject>
#include <QString>
#include <optional>

// The ID3v1 tag of the file the jukebox plays, for the desktop's media controls. It is read
// on a worker of its own: the file may lie on a mount that does not answer, and the UI
// thread must not wait for it.
class TrackTagReader : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The tag of `path` once it has been read; nothing while it is being read or when the
    // file has none. Asking about another file than last time starts reading that one.
    const std::optional<Id3v1Block> &tagOf(const QString &path);

Q_SIGNALS:
    void arrived(); // the tag of the file last asked about is in

private:
    void land(const QString &path, const std::optional<Id3v1Block> &tag);

    QString path_; // the file last asked about
    std::optional<Id3v1Block> tag_;
    SerialWorker worker_; // last: stopped before the members its results land in
};
