#include "controls/common/pngbytes.h"

#include <QBuffer>

namespace PngBytes {

QByteArray fromImage(const QImage &picture)
{
    if (picture.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QImage toImage(const QByteArray &bytes)
{
    return bytes.isEmpty() ? QImage() : QImage::fromData(bytes, "PNG");
}

} // namespace PngBytes
