#include "jukebox/albumartframe.h"

#include "jukebox/picturebox.h"
#include "platform/designsurface.h"

#include <cmath>

namespace {

// Twips: where the default picture stands at creation, before the start-up fits it.
const QRect kCreatedAt(120, 120, 4455, 2985);

} // namespace

AlbumArtFrame::AlbumArtFrame(QWidget *parent)
    : QFrame(parent), image4_(new PictureBox(this))
{
    setObjectName(QStringLiteral("Frame6"));
    setAccessibleName(QStringLiteral("Album art"));
    image4_->setObjectName(QStringLiteral("Image4"));
    image4_->setAccessibleName(QStringLiteral("Album art"));
    DesignSurface::place(image4_, kCreatedAt);
}

void AlbumArtFrame::fitPicture()
{
    // Both sides follow the width: the picture is wider than the frame at creation.
    const double width = kCreatedAt.width();
    DesignSurface::place(image4_, 0, 0, int(std::nearbyint(width / 1.1)), int(std::nearbyint(width / 1.2)));
}

bool AlbumArtFrame::isFrameShown() const { return !isHidden(); }

void AlbumArtFrame::setFrameShown(bool shown) { setVisible(shown); }

QSize AlbumArtFrame::pictureSize() const { return image4_->size(); }

void AlbumArtFrame::showPicture(const QImage &picture, const QString &fileName)
{
    image4_->setPicture(picture, fileName);
}

void AlbumArtFrame::showCount(int count) { Q_EMIT countShown(count); }
