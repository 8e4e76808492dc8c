#pragma once

#include <QImage>
#include <QString>

// The display's background picture: an image and what kind of picture it came from
// (only a bitmap can be tiled). As text it is the file it was read from, or, for a
// picture made in code, the image itself as a data address (PNG, or ICO for an icon).
class MorphPicture
{
public:
    enum class Kind
    {
        Bitmap,
        Icon,
    };

    MorphPicture() = default;
    MorphPicture(QImage image, Kind kind, QString source = {});

    // "" gives no picture; "data:image/png;base64,..." an embedded bitmap and
    // "data:image/x-icon;base64,..." an embedded icon; anything else is a file path.
    // Icon and cursor files are icons, every other image a bitmap.
    static MorphPicture fromText(const QString &text, QString *error = nullptr);
    QString toText() const;

    bool isNull() const { return image_.isNull(); }
    // Set means there is something to paint: both sides non-zero.
    bool isSet() const { return image_.width() > 0 && image_.height() > 0; }
    const QImage &image() const { return image_; }
    Kind kind() const { return kind_; }
    const QString &source() const { return source_; }

    bool operator==(const MorphPicture &other) const;

private:
    QImage image_;
    Kind kind_ = Kind::Bitmap;
    QString source_;
};
