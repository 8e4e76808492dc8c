#pragma once

#include "cd/cdbutton.h"
#include "platform/timertable.h"

#include <QString>
#include <functional>

class CdDevice;
class CdView;
class MediaPlayer;

// The audio-CD panel's logic: opening and closing the CD device with its bar, the status
// and track texts, and the bar's buttons. The jukebox and the CD never play together:
// starting the CD from the bar pauses the jukebox player.
class CdControl
{
public:
    static const QString kStatusTimer; // the control's status-update event, by name for tests
    static constexpr int kStatusIntervalMs = 500; // labels follow the device within a second
    static constexpr double kStepSeconds = 5;     // how far Back and Step move

    static const QString kLoadCd;  // "Load CD"
    static const QString kMusicCd; // "Music CD"

    // `hidePlaylistTitle` hides the jukebox's title marquee when the CD starts.
    CdControl(CdDevice &device, MediaPlayer &jukebox, TimerTable &timers, CdView &view,
              std::function<void()> hidePlaylistTitle);

    void openCdDevice(const QString &drive); // OpenCdDevice
    void closeCdDevice();                    // CloseCdDevice
    bool refreshCdStatus();                  // RefreshCdStatus; true when a label changed
    void musicCdFound();                     // the drive scan found an audio CD
    void shutdown();                         // "stop cd", "close all"

    void press(CdButton button); // a click on the bar

    QString statusText() const { return status_; }
    QString trackText() const { return track_; }

private:
    void refreshLabels();
    void statusUpdate();  // the status-update event
    void startedByUser(); // the control's second event
    void setStatus(const QString &text);

    CdDevice &device_;
    MediaPlayer &jukebox_;
    TimerTable &timers_;
    TimerTable::Handle statusTimer_;
    CdView &view_;
    std::function<void()> hidePlaylistTitle_;
    QString drive_;          // the drive last opened, tried again when Play finds it closed
    QString status_;         // Label31
    QString track_;          // Label32
    QString trackDetails_;   // Label32's tool tip
};
