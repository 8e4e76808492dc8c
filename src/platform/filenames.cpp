/*
 * Converts file-name bytes to QString and back without loss. decode keeps valid UTF-8 and maps
 * each other byte b to the lone surrogate 0xDC00+b, and encode reverses that. forDisplay and
 * readable turn those kept bytes into something a person can see. isRegularFile and liesUnder work
 * on paths in this decoded form, and go back to bytes through encode.
 */
#include "platform/filenames.h"

#include "platform/id3v1block.h"

#include <QVarLengthArray>
#include <algorithm>
#include <sys/stat.h>

namespace FileNames {
namespace {

constexpr char16_t kEscapeBase = 0xDC00; // + the byte, 0x80..0xFF

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The length of the valid UTF-8 sequence at the start of `s`, 0 when there is none.
int validSequence(const unsigned char *s, qsizetype left, char32_t *codePoint)
{
    const unsigned char c = s[0];
    int length = 0;
    char32_t cp = 0, min = 0;
    if (c < 0x80) {
        *codePoint = c;
        return 1;
    } else if ((c & 0xE0) == 0xC0) {
        length = 2, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        length = 3, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        length = 4, cp = c & 0x07, min = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if (!isContinuation(s[i]))
            return 0;
        cp = (cp << 6) | (s[i] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    *codePoint = cp;
    return length;
}

} // namespace

QString decode(QByteArrayView bytes)
{
    // One pass and one allocation of the exact size: a garbage list of hundreds of
    // thousands of fields is read while the window waits.
    const auto *s = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    QVarLengthArray<char16_t, 1024> units(n * 2); // at most two UTF-16 units per byte
    char16_t *to = units.data();
    bool valid = true;
    for (qsizetype i = 0; i < n;) {
        if (s[i] < 0x80) {
            *to++ = s[i++];
            continue;
        }
        char32_t cp = 0;
        const int length = validSequence(s + i, n - i, &cp);
        // When no valid sequence starts here, only the first byte is escaped and decoding resumes
        // at the next byte, so "\xE9t" becomes U+DCE9 followed by "t".
        if (length == 0) {
            *to++ = char16_t(kEscapeBase + s[i]);
            ++i;
            valid = false;
            continue;
        }
        if (QChar::requiresSurrogates(cp)) {
            *to++ = QChar::highSurrogate(cp);
            *to++ = QChar::lowSurrogate(cp);
        } else {
            *to++ = char16_t(cp);
        }
        i += length;
    }
    const char16_t *from = units.constData();
    // As Qt's UTF-8 decoder does, a valid name drops a leading byte-order mark.
    if (valid && to > from && *from == 0xFEFF)
        ++from;
    return QString(reinterpret_cast<const QChar *>(from), to - from);
}

QByteArray encode(const QString &name)
{
    // With no escaped units, the name goes through plain toUtf8. Otherwise each unit is encoded on
    // its own, so an escape becomes its single byte: U+DCE9 gives 0xE9.
    const bool escaped = std::any_of(name.begin(), name.end(), [](QChar c) {
        return c.unicode() >= kEscapeBase + 0x80 && c.unicode() <= kEscapeBase + 0xFF;
    });
    if (!escaped)
        return name.toUtf8();
    QByteArray out;
    out.reserve(name.size());
    const qsizetype n = name.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = name[i].unicode();
        // A surrogate pair is encoded as one unit of text, so it yields a single four-byte
        // sequence rather than two lone surrogates.
        const bool pairStart = QChar::isHighSurrogate(u) && i + 1 < n && name[i + 1].isLowSurrogate();
        if (pairStart) {
            out += QStringView(name).mid(i, 2).toUtf8();
            ++i;
        } else if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF) {
            out += char(u - kEscapeBase);
        } else {
            out += QStringView(name).mid(i, 1).toUtf8();
        }
    }
    return out;
}

QString forDisplay(const QString &name)
{
    QString out = name;
    for (QChar &c : out) {
        const char16_t u = c.unicode();
        // Control characters map to U+2400 plus their code, so a line feed (0x0A) shows as U+240A;
        // DEL becomes U+2421.
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF)
            c = QChar(QChar::ReplacementCharacter);
        else if (u < 0x20)
            c = QChar(char16_t(0x2400 + u));
        else if (u == 0x7F)
            c = QChar(char16_t(0x2421));
    }
    return out;
}

bool isRegularFile(const QString &path) { return isRegularFile(encode(path)); }

bool isRegularFile(const QByteArray &encodedPath)
{
    struct stat info = {};
    // An empty path is refused before stat. stat follows links, so a link to a regular file counts
    // as one.
    return !encodedPath.isEmpty() && ::stat(encodedPath.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

bool liesUnder(const QString &path, const QString &folder)
{
    // The added '/' keeps "/media/usb2" from lying under "/media/usb". "/" needs its own test,
    // because it plus '/' would be "//".
    return folder == QLatin1String("/") || path == folder || path.startsWith(folder + u'/');
}

QString readable(const QString &name)
{
    QString out;
    out.reserve(name.size());
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (u >= kEscapeBase + 0x80 && u <= kEscapeBase + 0xFF)
            out += windows1252ToString(QByteArray(1, char(u - kEscapeBase)));
        else
            out += c;
    }
    return out;
}

} // namespace FileNames
