#include "jukebox/picturedecoder.h"

#include "platform/regularfile.h"

#include <QFile>
#include <QImageReader>

namespace {

// A 12-inch sleeve scanned at 600 dpi is 52 megapixels. A picture that claims more is no
// cover, and a progressive JPEG's decoder holds every claimed pixel's coefficients in
// memory before it draws one, so a 3 KB file that lies about its size would take gigabytes.
constexpr qint64 kMaxPixels = qint64(64) * 1000 * 1000;

} // namespace

QImage PictureDecoder::readScaled(const QString &path, const QSize &size)
{
    if (size.isEmpty())
        return {};
    // A FIFO named like a picture would hold the decoder's thread, and the exit with it.
    RegularFile file(path);
    const std::unique_ptr<QFile> device = file.takeDevice();
    if (!device)
        return {};
    QImageReader reader(device.get());
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    if (!stored.isValid() || qint64(stored.width()) * stored.height() > kMaxPixels)
        return {};
    // Pictures turned on their side by their orientation tag are decoded before turning.
    const bool sideways = reader.transformation().testFlag(QImageIOHandler::TransformationRotate90);
    reader.setScaledSize(sideways ? size.transposed() : size);
    QImage picture = reader.read();
    if (!picture.isNull() && picture.size() != size)
        picture = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return picture;
}
