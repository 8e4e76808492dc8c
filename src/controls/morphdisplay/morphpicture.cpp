/*
 * Converts the display's background picture between an image and its text form. fromText reads
 * either a base64 PNG or ICO that follows a data prefix, or a file through QImageReader, and it
 * keeps the file path. toText gives back that path unchanged, and base64 encodes a picture that
 * has no path. Equality needs kind, path and pixels all to match.
 */
#include "controls/morphdisplay/morphpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

#include <tuple>

namespace {

const QString kBitmapPrefix = QStringLiteral("data:image/png;base64,");
const QString kIconPrefix = QStringLiteral("data:image/x-icon;base64,");

} // namespace

MorphPicture::MorphPicture(QImage image, Kind kind, QString source)
    : image_(std::move(image)), kind_(kind), source_(std::move(source))
{
}

MorphPicture MorphPicture::fromText(const QString &text, QString *error)
{
    if (text.isEmpty())
        return {};
    // The prefixes are tried in order and the first match fixes the format. A bad payload fails at
    // once, without falling back to reading the text as a file path.
    for (const auto &[prefix, kind, format] : {std::tuple{kBitmapPrefix, Kind::Bitmap, "PNG"},
                                               std::tuple{kIconPrefix, Kind::Icon, "ICO"}}) {
        if (!text.startsWith(prefix))
            continue;
        QImage image;
        if (!image.loadFromData(QByteArray::fromBase64(text.mid(prefix.size()).toLatin1()), format)) {
            if (error)
                *error = QStringLiteral("the embedded picture cannot be read");
            return {};
        }
        // No source is kept here, so toText encodes the image again instead of echoing this text.
        return MorphPicture(image, kind);
    }
    QImageReader reader(text);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("cannot read picture \"%1\": %2").arg(text, reader.errorString());
        return {};
    }
    // Icon and cursor formats are tagged Icon, and every other readable image is tagged Bitmap.
    const bool icon = format == "ico" || format == "cur";
    return MorphPicture(image, icon ? Kind::Icon : Kind::Bitmap, text);
}

QString MorphPicture::toText() const
{
    if (isNull())
        return {};
    // A picture read from a file saves as its path, not as embedded data.
    if (!source_.isEmpty())
        return source_;
    const bool icon = kind_ == Kind::Icon;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, icon ? "ICO" : "PNG");
    return (icon ? kIconPrefix : kBitmapPrefix) + QString::fromLatin1(bytes.toBase64());
}

bool MorphPicture::operator==(const MorphPicture &other) const
{
    return kind_ == other.kind_ && source_ == other.source_ && image_ == other.image_;
}
