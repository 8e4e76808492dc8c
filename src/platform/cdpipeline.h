#pragma once

#include "platform/cddevice.h"
#include "platform/cdtable.h"

#include <QList>
#include <QString>
#include <optional>

typedef struct _GstElement GstElement;

// What the CD device is doing, as the UI thread sees it.
struct CdState
{
    int mode = CdDevice::NotOpen;
    int track = 0;      // 1-based; 0 while no disc is open
    int trackCount = 0;
    QList<CdDevice::TrackText> texts;
    quint64 command = 0; // the last command carried out when this was taken
};

// The CD player itself: libcdio for the table and cdiocddasrc playing the whole disc in one
// run, so one track leads into the next as on a CD player. A drive may take seconds to spin
// up or seek, so every call may block: GstCdDevice makes them all, in order, on its pipeline
// owner's worker, and nothing here is touched from another thread.
class CdPipeline
{
public:
    CdPipeline();
    ~CdPipeline();
    CdPipeline(const CdPipeline &) = delete;
    CdPipeline &operator=(const CdPipeline &) = delete;

    void open(const QString &drive);
    void close();
    void play();
    void pause();
    void stop();
    void nextTrack();
    void previousTrack();
    void seekBy(double seconds);
    void eject();

    // Looks at the bus and the current track while a disc plays; true when the mode or the
    // track changed.
    bool poll();
    // Whether there is a pipeline to poll.
    bool live() const { return pipeline_ != nullptr; }
    // The state as it is now, answering command `command`; later polls answer it too.
    CdState state(quint64 command);
    CdState state() { return state(command_); }

private:
    bool running() const { return mode_ == CdDevice::Playing || mode_ == CdDevice::Paused; }
    bool loadTable();
    void unload(int mode); // drops the pipeline and the table
    bool start();          // the pipeline prerolled, at the current track; false: stopped
    bool seekTo(double seconds);
    double position() const;
    void dropPipeline();

    QString drive_;
    std::optional<CdTable> table_;
    GstElement *pipeline_ = nullptr; // owned
    int mode_ = CdDevice::NotOpen;
    int track_ = 0;
    quint64 command_ = 0;
};
