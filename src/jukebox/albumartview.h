#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// What the album-art slideshow needs of the dashboard: the frame `Frame6`, its picture box
// `Image4` and the picture count `Text21`.
class AlbumArtView
{
public:
    virtual ~AlbumArtView() = default;

    virtual bool isFrameShown() const = 0;
    virtual void setFrameShown(bool shown) = 0;
    // Pixels the picture box shows its picture at; pictures are decoded to this size.
    virtual QSize pictureSize() const = 0;
    virtual void showPicture(const QImage &picture, const QString &fileName) = 0;
    virtual void showCount(int count) = 0;
};
