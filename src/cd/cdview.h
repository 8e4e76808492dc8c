#pragma once

#include <QString>

// What the CD controller shows: the audio-CD panel, or a test's record of it.
class CdView
{
public:
    virtual ~CdView() = default;
    virtual void setStatusText(const QString &text) = 0;      // Label31
    virtual void setTrackText(const QString &text) = 0;       // Label32
    virtual void setTrackDetails(const QString &details) = 0; // Label32's tool tip and description
    virtual void setBarVisible(bool visible) = 0;             // MMControl1
    // The bar can also be hidden from outside (the jukebox closes the device by itself).
    virtual bool barVisible() const = 0;
};
