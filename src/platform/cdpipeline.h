#pragma once

#include "platform/cddevice.h"
#include "platform/cdtable.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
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
// run, so one track leads into the next as on a CD player. Lives on a thread of its own,
// since a drive may take seconds to spin up or seek: every slot may block, and each one
// ends by publishing the state. Nothing here is touched from another thread.
class CdPipeline : public QObject
{
    Q_OBJECT
public:
    explicit CdPipeline(QObject *parent = nullptr);
    ~CdPipeline() override;

    void open(const QString &drive);
    void close();
    void play();
    void pause();
    void stop();
    void nextTrack();
    void previousTrack();
    void seekBy(double seconds);
    void eject();

    // Sends the state as it is now, answering command `command`.
    void publish(quint64 command);

Q_SIGNALS:
    void changed(const CdState &state);

private:
    bool running() const { return mode_ == CdDevice::Playing || mode_ == CdDevice::Paused; }
    bool loadTable();
    void unload(int mode); // drops the pipeline and the table
    bool start();          // the pipeline prerolled, at the current track; false: stopped
    bool seekTo(double seconds);
    double position() const;
    void poll();           // the bus and the current track, while the pipeline exists
    void dropPipeline();

    QString drive_;
    std::optional<CdTable> table_;
    GstElement *pipeline_ = nullptr; // owned
    int mode_ = CdDevice::NotOpen;
    int track_ = 0;
    quint64 command_ = 0;
    QTimer poll_;
};
