#include "controls/morphdisplay/morphpicture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>

namespace {

const QString kDataPrefix = QStringLiteral("data:image/png;base64,");

} // namespace

MorphPicture::MorphPicture(QImage image, Kind kind, QString source)
    : image_(std::move(image)), kind_(kind), source_(std::move(source))
{
}

MorphPicture MorphPicture::fromText(const QString &text, QString *error)
{
    if (text.isEmpty())
        return {};
    if (text.startsWith(kDataPrefix)) {
        QImage image;
        if (!image.loadFromData(QByteArray::fromBase64(text.mid(kDataPrefix.size()).toLatin1()), "PNG")) {
            if (error)
                *error = QStringLiteral("the embedded picture is not a readable PNG");
            return {};
        }
        return MorphPicture(image, Kind::Bitmap);
    }
    QImageReader reader(text);
    const QByteArray format = reader.format();
    QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("cannot read picture \"%1\": %2").arg(text, reader.errorString());
        return {};
    }
    const bool icon = format == "ico" || format == "cur";
    return MorphPicture(image, icon ? Kind::Icon : Kind::Bitmap, text);
}

QString MorphPicture::toText() const
{
    if (isNull())
        return {};
    if (!source_.isEmpty())
        return source_;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image_.save(&buffer, "PNG");
    return kDataPrefix + QString::fromLatin1(png.toBase64());
}

bool MorphPicture::operator==(const MorphPicture &other) const
{
    return kind_ == other.kind_ && source_ == other.source_ && image_ == other.image_;
}
