/*
 * Turns pictures into PNG bytes for saved settings and back again. A null picture becomes empty
 * bytes, and empty or unreadable bytes become a null picture. fromSetting also takes a picture the
 * program stored directly, without decoding it.
 */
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

QImage asStored(const QImage &picture)
{
    // PNG keeps straight (not premultiplied) alpha, and reads back 32-bit pictures so.
    if (picture.isNull())
        return {};
    // For example, an opaque picture in any format comes back as RGB32, and one with alpha comes
    // back as ARGB32 with its alpha not premultiplied.
    return picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
}

QImage fromSetting(const QVariant &value)
{
    if (value.typeId() == QMetaType::QImage)
        return value.value<QImage>();
    return toImage(value.toByteArray());
}

} // namespace PngBytes
