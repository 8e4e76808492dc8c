#pragma once

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

// Turns a picture file into pixels of a given size for the album-art box.
class PictureDecoder
{
public:
    using Done = std::function<void(const QImage &picture)>; // null when unreadable

    virtual ~PictureDecoder() = default;

    // Calls `done` on the caller's thread, at once or later; a later request may supersede
    // an earlier one, whose `done` is then never called.
    virtual void decode(const QString &path, const QSize &size, Done done) = 0;

    // Decodes `path` straight to `size` (pixels, stretched), so a huge scan never holds its
    // full-size pixels; null when the file cannot be read as a picture, is not a regular
    // file, or claims a size far beyond any cover's. Any thread.
    static QImage readScaled(const QString &path, const QSize &size);
};

// Decodes on the spot.
class ImmediatePictureDecoder : public PictureDecoder
{
public:
    void decode(const QString &path, const QSize &size, Done done) override { done(readScaled(path, size)); }
};
