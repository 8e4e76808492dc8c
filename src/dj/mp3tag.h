#pragma once

#include <QString>

// What a deck list knows of a file: its ID3v1 tag, or song and artist split out of its
// name. Fields hold as many characters as the tag's fields have bytes, blank-filled.
struct Mp3Tag
{
    static constexpr int kTextWidth = 30;
    static constexpr int kYearWidth = 4;
    static constexpr int kGenreWidth = 1;

    QString title;
    QString artist;
    QString album;
    QString year;
    QString comment;
    QString genre;

    // True when the file carries an ID3v1 tag. Fills `tag` either way: from the tag, else
    // title and artist from the file's other tags (ID3v2, Vorbis, MP4, APE ...), else from
    // the file name ("Artist - Song.mp3", the character after the dash dropped).
    // Never creates, changes or complains about a file.
    static bool read(const QString &path, Mp3Tag &tag);

    // A text cut to `width` characters or filled up to it with blanks.
    static QString fixedWidth(const QString &text, int width);
};
