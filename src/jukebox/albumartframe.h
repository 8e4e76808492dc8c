#pragma once

#include "jukebox/albumartview.h"

#include <QFrame>

class PictureBox;
class QLabel;

// `Frame6`: the album-art frame of the dashboard with its picture box `Image4` and the
// hidden picture-count holder `Text21`.
class AlbumArtFrame : public QFrame, public AlbumArtView
{
    Q_OBJECT
public:
    explicit AlbumArtFrame(QWidget *parent = nullptr);

    // Start-up: the picture box moves to the frame's corner and fills it.
    void fitPicture();
    PictureBox *pictureBox() const { return image4_; }

    bool isFrameShown() const override;
    void setFrameShown(bool shown) override;
    QSize pictureSize() const override;
    void showPicture(const QImage &picture, const QString &fileName) override;
    void showCount(int count) override;

private:
    PictureBox *image4_;
    QLabel *text21_;
};
