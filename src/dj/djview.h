#pragma once

#include <QImage>
#include <QString>

// What the DJ controllers show and ask of the panel. Writes from here never count as the
// user's clicks: they seek nothing and end no glide.
class DjView
{
public:
    virtual ~DjView() = default;

    virtual void addTrackRow(int deck, const QString &song, const QString &artist, const QString &path) = 0;
    virtual int selectedRow(int deck) const = 0; // 0-based; -1 when none
    virtual void setArtistText(int deck, const QString &text) = 0;
    virtual void setSongText(int deck, const QString &text) = 0;
    virtual void setTimeText(int deck, const QString &text) = 0;
    virtual void setPositionValue(int deck, int value) = 0; // 0..100
    virtual void setFaderValue(int value) = 0;               // -100..100
    virtual void setStrip(int deck, const QImage &frame) = 0;
};
