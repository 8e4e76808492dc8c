#pragma once

#include <QByteArray>
#include <QImage>

// Pictures kept in saved settings are PNG bytes: nothing for no picture.
namespace PngBytes {

QByteArray fromImage(const QImage &picture);
// A null image for no bytes or bytes that are not a PNG.
QImage toImage(const QByteArray &bytes);

} // namespace PngBytes
