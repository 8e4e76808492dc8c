#pragma once

#include <QByteArray>
#include <QImage>
#include <QVariant>

// Pictures kept in saved settings are PNG bytes: nothing for no picture.
namespace PngBytes {

QByteArray fromImage(const QImage &picture);
// A null image for no bytes or bytes that are not a PNG.
QImage toImage(const QByteArray &bytes);
// A 32-bit picture as toImage(fromImage(picture)) gives it back, without the PNG between:
// for settings made in the program, which a slider takes as they are.
QImage asStored(const QImage &picture);
// A setting's picture: one made in the program as it is, else the PNG bytes decoded.
QImage fromSetting(const QVariant &value);

} // namespace PngBytes
