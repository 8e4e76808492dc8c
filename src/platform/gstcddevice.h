#pragma once

#include "platform/cddevice.h"
#include "platform/cdpipeline.h"

#include <QObject>
#include <QTimer>
#include <functional>
#include <memory>

class GstPipelineOwner;

// The CD device on GStreamer and libcdio (see CdPipeline), driven from the UI thread.
// Commands go to the pipeline owner's worker in order and return at once; the state comes
// back through queued calls. Until a command is answered, mode() tells what it will lead to
// where that is certain (Close, Stop, Pause, Eject), so the labels never run behind a
// button the user pressed.
class GstCdDevice : public QObject, public CdDevice
{
    Q_OBJECT
public:
    explicit GstCdDevice(QObject *parent = nullptr);
    ~GstCdDevice() override;

    void open(const QString &drive) override;
    void close() override;
    void shutdown() override;
    void play() override;
    void pause() override;
    void stop() override;
    void nextTrack() override;
    void previousTrack() override;
    void seekBy(double seconds) override;
    void eject() override;

    int mode() const override { return state_.mode; }
    int track() const override { return state_.track; }
    int trackCount() const override { return state_.trackCount; }
    TrackText trackText(int track) const override { return state_.texts.value(track - 1); }

private:
    void send(const std::function<void(CdPipeline &)> &command);
    void accept(const CdState &state);
    void poll();

    // Used only on owner_'s worker, and destroyed after it has stopped.
    std::unique_ptr<CdPipeline> player_;
    std::unique_ptr<GstPipelineOwner> owner_; // its worker makes every call on player_
    CdState state_;
    quint64 sent_ = 0;     // commands sent so far; answers to older ones are stale
    bool shut_ = false;    // after shutdown() no command is sent
    bool polling_ = false; // a poll is on the worker; the next tick waits for it
    QTimer poll_;          // while a disc plays or pauses
};
