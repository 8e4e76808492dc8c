#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// File names are bytes on Linux; most are UTF-8, but an old disk may hold Latin-1 ones.
// Text that is valid UTF-8 is decoded as such; every byte that is not is kept as the lone
// surrogate U+DC80..U+DCFF, so encoding gives back exactly the bytes that were decoded.
namespace FileNames {
QString decode(QByteArrayView bytes);
QByteArray encode(const QString &name);
// A decoded name as a line of text shows it: each byte that was not UTF-8 as U+FFFD and each
// control character (a line break in a name) as its visible symbol, U+2400..U+2421. Only for
// showing: the name itself stays as decoded.
QString forDisplay(const QString &name);
// Whether `path` is a regular file, or a link to one. Never opens it, so a FIFO or a
// device node cannot block the caller.
bool isRegularFile(const QString &path);
bool isRegularFile(const QByteArray &encodedPath);
// Whether `path` is `folder` or lies inside it, by the text of the two (both clean and
// absolute); every path lies under "/". "/media/usb2" does not lie under "/media/usb".
bool liesUnder(const QString &path, const QString &folder);
// The name as a person should read it: the kept bytes of an old Latin-1 name are shown
// as the Windows-1252 characters they most likely were ("Caf\xE9" reads "Café"). For
// showing only: the result no longer names the file.
QString readable(const QString &name);
} // namespace FileNames
