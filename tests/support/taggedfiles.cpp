/*
 * Builds a folder of small audio files with known tags, each paired with the text every tag reader
 * should show for it. MP3s are made from raw silent frames and tagged through TagLib::MPEG::File.
 * Other formats are encoded by TestMedia and tagged through TagLib::FileRef, and a few files are
 * then damaged byte by byte. write() runs each maker in list order and stops at the first failure.
 */
#include "taggedfiles.h"

#include "testmedia.h"

#include <QDir>
#include <QFile>
#include <functional>
#include <taglib/apetag.h>
#include <taglib/fileref.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

namespace TaggedFiles {

namespace {

using TagLib::MPEG::File;

// TagLib gets UTF-8 bytes marked as UTF-8, so titles with characters beyond Latin-1 keep them.
TagLib::String text(const QString &s) { return TagLib::String(s.toStdString(), TagLib::String::UTF8); }

// Twenty MPEG-1 layer III frames (128 kbit/s, 44.1 kHz) of silence: enough for the tag
// library to take the file for an MP3, and no encoder needed.
QByteArray mpegFrames()
{
    // At 128 kbit/s and 44.1 kHz, an unpadded layer III frame is 144 × 128000 / 44100 bytes,
    // rounded down to 417. The 4 header bytes are followed by zeros.
    constexpr int kFrameBytes = 417;
    QByteArray frame("\xFF\xFB\x90\x00", 4);
    frame.append(QByteArray(kFrameBytes - 4, '\0'));
    return frame.repeated(20);
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Sets title and artist on the tags `which` creates and saves only those tag kinds.
bool tagMp3(const QString &path, int kinds, const QString &title, const QString &artist)
{
    File f(QFile::encodeName(path).constData());
    if (!f.isValid())
        return false;
    const auto set = [&](TagLib::Tag *tag) {
        tag->setTitle(text(title));
        tag->setArtist(text(artist));
    };
    if (kinds & File::ID3v2)
        set(f.ID3v2Tag(true));
    if (kinds & File::APE)
        set(f.APETag(true));
    if (kinds & File::ID3v1)
        set(f.ID3v1Tag(true));
    // Each requested kind is created when absent. StripOthers removes the kinds not in `kinds`,
    // and DoNotDuplicate keeps the written tags from being copied into other kinds, so File::ID3v1
    // alone leaves only an ID3v1 tag.
    return f.save(kinds, TagLib::File::StripOthers, TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
}

bool tagAny(const QString &path, const QString &title, const QString &artist)
{
    // FileRef picks its reader by the file's type, which covers the FLAC, Ogg and MP4 files
    // TestMedia::encode makes; isNull() means no reader took the file.
    TagLib::FileRef f(QFile::encodeName(path).constData());
    if (f.isNull())
        return false;
    f.tag()->setTitle(text(title));
    f.tag()->setArtist(text(artist));
    return f.save();
}

// Makes the first frame named `id` claim far more bytes than the tag holds.
bool breakFrame(const QString &path, const QByteArray &id)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadWrite))
        return false;
    QByteArray bytes = f.readAll();
    // A frame's 4-byte size field follows its 4-byte id, so the replacement starts at at + 4.
    const qsizetype at = bytes.indexOf(id);
    if (at < 0)
        return false;
    bytes.replace(at + 4, 4, QByteArray("\x7F\x7F\x7F\x7F", 4)); // a syncsafe 256 MiB
    // The bytes keep their length, so writing them over the file from offset 0 needs no
    // truncation.
    return f.seek(0) && f.write(bytes) == bytes.size();
}

} // namespace

QList<Case> write(const QString &folder)
{
    const QDir dir(folder);
    const QString long40 = QStringLiteral("A Title Of Forty Characters, No More Now");
    // Pairs the expected result with the function that makes its file at a given path.
    struct Made
    {
        Case expected;
        std::function<bool(const QString &)> make;
    };
    // kinds == 0 makes an untagged MP3: the frames are written and tagMp3 is skipped. In the same
    // way, tagged == false below leaves the encoder's output untouched.
    const auto mp3 = [](int kinds, QString title, QString artist) {
        return [=](const QString &path) {
            return writeBytes(path, mpegFrames()) && (kinds == 0 || tagMp3(path, kinds, title, artist));
        };
    };
    const auto encoded = [](TestMedia::Format format, bool tagged, QString title, QString artist) {
        return [=](const QString &path) {
            return TestMedia::encode(path, format, 0.2) && (!tagged || tagAny(path, title, artist));
        };
    };
    const QString unknown = QStringLiteral("Unknown");
    const QString song = QString::fromUtf8("Zwölf Töne ♫"); // beyond Latin-1
    const QString band = QString::fromUtf8("Ünïcode Band");
    // Case fields run in this order: name, search artist and title, deck song and artist, then
    // MPRIS title and artist. For example, "Plain - Untagged.mp3" expects Unknown twice in search,
    // "Untagged" by "Plain" in a deck, and the MPRIS title "Plain - Untagged" with no artist.
    const QList<Made> made = {
        {{"Name - Ignored.mp3", "One Artist", "One Title", "One Title", "One Artist", "One Title", "One Artist"},
         mp3(File::ID3v1, "One Title", "One Artist")},
        {{"Two - Names.mp3", band, song, song, band, song, band}, mp3(File::ID3v2, song, band)},
        // An ID3v1 tag keeps its own rules even beside a newer tag.
        {{"both.mp3", "Old Artist", "Old Title", "Old Title", "Old Artist", "Old Title", "Old Artist"},
         [](const QString &path) {
             if (!writeBytes(path, mpegFrames()))
                 return false;
             // Both tags are set on one File and saved together. The ID3v2 tag holds the new names
             // and the ID3v1 tag holds the old ones, and the old ones are what each reader is
             // expected to show.
             File f(QFile::encodeName(path).constData());
             f.ID3v2Tag(true)->setTitle("New Title");
             f.ID3v2Tag(true)->setArtist("New Artist");
             f.ID3v1Tag(true)->setTitle("Old Title");
             f.ID3v1Tag(true)->setArtist("Old Artist");
             return f.save(File::ID3v1 | File::ID3v2, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                           TagLib::File::DoNotDuplicate);
         }},
        {{"ape.mp3", "Ape Artist", "Ape Title", "Ape Title", "Ape Artist", "Ape Title", "Ape Artist"},
         mp3(File::APE, "Ape Title", "Ape Artist")},
        {{"Plain - Untagged.mp3", unknown, unknown, "Untagged", "Plain", "Plain - Untagged", ""}, mp3(0, {}, {})},
        {{"long.mp3", "X", long40, long40.left(30), "X", long40, "X"}, mp3(File::ID3v2, long40, "X")},
        // Line breaks become blanks; a missing artist is not taken from the name.
        {{"Named - Lonely.mp3", unknown, "Two Lines", "Two Lines", "", "Two Lines", ""},
         mp3(File::ID3v2, "Two\nLines", "")},
        {{"Blank - Tags.mp3", unknown, unknown, "Tags", "Blank", "Blank - Tags", ""}, mp3(File::ID3v2, "   ", " ")},
        // The frames before a broken one still count.
        {{"broken frame.mp3", unknown, "Kept Title", "Kept Title", "", "Kept Title", ""},
         [&](const QString &path) {
             // The tag is first written whole, then the size of its artist frame is made far
             // larger than the tag.
             return mp3(File::ID3v2, "Kept Title", "Lost Artist")(path) && breakFrame(path, "TPE1");
         }},
        {{"Garbage - Header.mp3", unknown, unknown, "Header", "Garbage", "Garbage - Header", ""},
         [](const QString &path) {
             // The declared tag bytes are all 0xFF, so they hold no readable frame before the
             // audio frames that follow.
             QByteArray header("ID3\x04\x00\x00\x00\x00\x00\x64", 10); // 100 bytes of frames follow
             return writeBytes(path, header + QByteArray(100, '\xFF') + mpegFrames());
         }},
        {{"flac.flac", "Flac Artist", "Flac Title", "Flac Title", "Flac Artist", "Flac Title", "Flac Artist"},
         encoded(TestMedia::Format::Flac, true, "Flac Title", "Flac Artist")},
        {{"Dry - Run.flac", unknown, unknown, "Run.flac", "Dry", "Dry - Run", ""},
         encoded(TestMedia::Format::Flac, false, {}, {})},
        {{"vorbis.ogg", "Ogg Artist", "Ogg Title", "Ogg Title", "Ogg Artist", "Ogg Title", "Ogg Artist"},
         encoded(TestMedia::Format::Ogg, true, "Ogg Title", "Ogg Artist")},
        {{"Bare - Ogg.ogg", unknown, unknown, "Ogg.ogg", "Bare", "Bare - Ogg", ""},
         encoded(TestMedia::Format::Ogg, false, {}, {})},
        {{"aac.m4a", "Mp4 Artist", "Mp4 Title", "Mp4 Title", "Mp4 Artist", "Mp4 Title", "Mp4 Artist"},
         encoded(TestMedia::Format::M4a, true, "Mp4 Title", "Mp4 Artist")},
        {{"Bare - Mp4.m4a", unknown, unknown, "Mp4.m4a", "Bare", "Bare - Mp4", ""},
         encoded(TestMedia::Format::M4a, false, {}, {})},
    };
    QList<Case> cases;
    for (const Made &m : made) {
        // Files are made in list order. The first failure ends the run with an empty list, and
        // files already written stay in the folder.
        if (!m.make(dir.filePath(m.expected.name))) {
            qWarning("could not make %s", qPrintable(m.expected.name));
            return {};
        }
        cases << m.expected;
    }
    return cases;
}

} // namespace TaggedFiles
