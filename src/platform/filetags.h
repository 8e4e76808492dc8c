#pragma once

#include <QString>
#include <optional>

// Title, artist and album of a music file from the tags that current taggers write:
// ID3v2 and APE on MP3, Vorbis comments (Ogg, Opus, FLAC), MP4 atoms, ASF, RIFF INFO.
// The callers read a file's ID3v1 block with their own rules first and come here only when
// it has none. Safe on any thread; only regular files are opened, so a FIFO or a device
// node named like music cannot hold the caller.
struct FileTags
{
    // Longest text kept of one field: tags can hold megabytes, a row shows a line.
    static constexpr int kMaxLength = 250;

    QString title;  // blanks at both ends and control characters removed; "" when absent
    QString artist;
    QString album;

    // Nothing when the file cannot be read, is of no kind the tag library knows, or has
    // neither a title nor an artist.
    static std::optional<FileTags> read(const QString &path);
    // The same for a file the caller has open; `fd` stays open and its offset is not moved.
    // `name` (the file's name) picks the reader by its extension.
    static std::optional<FileTags> readOpen(int fd, const QString &name);
};
