#pragma once

#include "jukebox/albumartview.h"

#include <QFrame>

class PictureBox;

// `Frame6`: the album-art frame of the dashboard with its picture box `Image4`; the
// picture count goes out to the window's model.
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

Q_SIGNALS:
    void countShown(int count); // Text21

private:
    PictureBox *image4_;
};
