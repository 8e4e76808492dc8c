#pragma once

#include "cd/cdview.h"

#include <QFrame>
#include <functional>
#include <memory>

class CdControl;
class CdControlBar;
class CdDevice;
class MediaPlayer;
class QLabel;
class TimerTable;

// `Frame8`, the audio-CD panel: the background picture `imgMain`, the status label
// `Label31`, the track label `Label32` and the control bar `MMControl1`, worked by a
// CdControl.
class CdPanel : public QFrame, public CdView
{
    Q_OBJECT
public:
    CdPanel(QWidget *parent, CdDevice &device, MediaPlayer &jukebox, TimerTable &timers,
            std::function<void()> hidePlaylistTitle);
    ~CdPanel() override;

    CdControl &control() { return *control_; }

    void setStatusText(const QString &text) override;
    void setTrackText(const QString &text) override;
    void setTrackDetails(const QString &details) override;
    void setBarVisible(bool visible) override;
    bool barVisible() const override;

private:
    QLabel *status_; // Label31
    QLabel *track_;  // Label32
    CdControlBar *bar_;
    std::unique_ptr<CdControl> control_;
};
