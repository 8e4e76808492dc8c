#pragma once

#include "platform/cddevice.h"
#include "platform/cdpipeline.h"

#include <QObject>
#include <functional>

class QThread;

// The CD device on GStreamer and libcdio (see CdPipeline), driven from the UI thread.
// Commands go to the player's thread in order and return at once; the state comes back
// through queued signals. Until a command is answered, mode() tells what it will lead to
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

    QThread *thread_ = nullptr;
    CdPipeline *pipeline_ = nullptr; // lives on thread_; deleted there when it ends
    CdState state_;
    quint64 sent_ = 0; // commands sent so far; answers to older ones are stale
};
