#include "jukebox/picturedecoder.h"

#include <QImageReader>

QImage PictureDecoder::readScaled(const QString &path, const QSize &size)
{
    QImageReader reader(path);
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || size.isEmpty())
        return {};
    // Pictures turned on their side by their orientation tag are decoded before turning.
    const bool sideways = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(sideways ? size.transposed() : size);
    QImage picture = reader.read();
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
