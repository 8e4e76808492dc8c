/*
 * Fills an Mp3Tag from the ID3v1 block at a file's tail, falling back to the file's other tags and
 * then to its name. ID3v1 bytes are decoded as Windows-1252 with NULs turned into blanks. Every
 * field is cut or blank-padded to the fixed width of its tag field.
 */
#include "dj/mp3tag.h"

#include "platform/filenames.h"
#include "platform/filetags.h"
#include "platform/id3v1block.h"
#include "platform/regularfile.h"

namespace {

QString tagText(const QByteArray &bytes, int width)
{
    QString text = windows1252ToString(bytes);
    // ID3v1 pads its fields with NULs; as blanks they pad the field like any other filler.
    text.replace(QChar(0), QChar(u' '));
    return Mp3Tag::fixedWidth(text, width);
}

void fromFileName(const QString &path, Mp3Tag &tag)
{
    // A path without a '/' leaves the tag exactly as it was passed in.
    const qsizetype slash = path.lastIndexOf(u'/');
    if (slash < 0)
        return;
    QString name = FileNames::readable(path.mid(slash + 1));
    if (name.right(4).toUpper() == QStringLiteral(".MP3"))
        name.chop(4);
    const qsizetype dash = name.indexOf(u'-');
    if (dash < 0) {
        tag.title = Mp3Tag::fixedWidth(name, Mp3Tag::kTextWidth);
        return;
    }
    // "Artist - Song": the blank after the dash is dropped with it; "Band-Tune" loses the "T".
    tag.artist = Mp3Tag::fixedWidth(name.left(dash), Mp3Tag::kTextWidth);
    // For "Artist - Song", size 13 and dash 7 give 13 - 8 - 1 = 4, so the title is "Song". A dash
    // as the last character gives -1 and leaves the title as it was.
    const qsizetype songLength = name.size() - (dash + 1) - 1;
    if (songLength >= 0)
        tag.title = Mp3Tag::fixedWidth(name.right(songLength), Mp3Tag::kTextWidth);
}

} // namespace

QString Mp3Tag::fixedWidth(const QString &text, int width)
{
    // left() cuts a longer text and leftJustified pads a shorter one, so the result is exactly
    // width characters for any non-negative width.
    return text.left(width).leftJustified(width, u' ');
}

bool Mp3Tag::read(const QString &path, Mp3Tag &tag)
{
    std::optional<Id3v1Block> block;
    if (const std::optional<QByteArray> tail = RegularFile::readTail(path, Id3v1Block::kSize))
        block = Id3v1Block::parse(*tail);
    if (!block) {
        // Without an ID3v1 block the file's other tags come before its name.
        if (const std::optional<FileTags> other = FileTags::read(path)) {
            tag.title = fixedWidth(other->title, kTextWidth);
            tag.artist = fixedWidth(other->artist, kTextWidth);
        } else {
            fromFileName(path, tag);
        }
        // False only means there is no ID3v1 block; title and artist may still have been filled by
        // a fallback.
        return false;
    }
    tag.title = tagText(block->title, kTextWidth);
    tag.artist = tagText(block->artist, kTextWidth);
    tag.album = tagText(block->album, kTextWidth);
    tag.year = tagText(block->year, kYearWidth);
    tag.comment = tagText(block->comment, kTextWidth);
    // The genre byte goes through the same decoding as the text fields and becomes a one-character
    // field.
    tag.genre = tagText(QByteArray(1, char(block->genre)), kGenreWidth);
    return true;
}
