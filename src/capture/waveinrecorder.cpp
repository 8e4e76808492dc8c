#include "capture/waveinrecorder.h"

#include <QMetaObject>

#include <algorithm>
#include <utility>

WaveInRecorder::WaveInRecorder(std::unique_ptr<CaptureDevice> device, QObject *parent)
    : QObject(parent), device_(std::move(device))
{
}

WaveInRecorder::~WaveInRecorder()
{
    StopRecord();
}

bool WaveInRecorder::StartRecord(int samplerate, int Channels)
{
    if (recording_)
        StopRecord();
    ++session_;
    if (bufferCount_ < 1 || bufferSize_ < 2)
        return false; // a ring that holds no sound
    ring_.reset(bufferCount_, bufferSize_);
    // The input delivers about one buffer at a time.
    CaptureFormat format{samplerate, Channels, 0};
    if (samplerate > 0 && Channels > 0)
        format.periodUs = int(std::clamp(qint64(bufferSize_) * 1000000 / (qint64(samplerate) * Channels * 2),
                                         qint64(1000), qint64(500000)));
    if (!device_ || !device_->open(selectedDevice_, format, this)) {
        ring_.reset(0, 0);
        return false;
    }
    recording_ = true;
    return true;
}

bool WaveInRecorder::StopRecord()
{
    if (device_)
        device_->close();
    recording_ = false;
    if (std::exchange(silent_, false))
        Q_EMIT inputSilent(QString());
    ++session_;
    // Buffers still waiting for the UI are let go with the old session.
    ring_.reset(0, 0);
    return true;
}

void WaveInRecorder::captured(const char *bytes, qsizetype size)
{
    if (ring_.write(bytes, size))
        QMetaObject::invokeMethod(this, &WaveInRecorder::deliver, Qt::QueuedConnection);
}

// Reports come from the capture's worker; one that lands after its session ended is dropped.
template <typename Report>
void WaveInRecorder::whileCurrent(Report report)
{
    const quint64 session = session_.load();
    QMetaObject::invokeMethod(
        this,
        [this, session, report] {
            if (session == session_ && recording_)
                report();
        },
        Qt::QueuedConnection);
}

void WaveInRecorder::failed(const QString &why)
{
    whileCurrent([this, why] {
        StopRecord();
        Q_EMIT inputLost(why);
    });
}

void WaveInRecorder::noSound(const QString &why)
{
    whileCurrent([this, why] {
        silent_ = true;
        Q_EMIT inputSilent(why);
    });
}

void WaveInRecorder::deliver()
{
    if (std::exchange(silent_, false))
        Q_EMIT inputSilent(QString());
    const quint64 session = session_.load();
    // At most one round of the ring per call, so a slow receiver cannot keep the UI
    // thread here while the input goes on filling.
    for (int n = ring_.count(); n > 0; --n) {
        const int index = ring_.take();
        if (index < 0)
            return;
        const std::span<const qint16> samples = ring_.samples(index);
        Q_EMIT GotData(samples, int(samples.size() * 2));
        if (session != session_)
            return; // stopped or restarted from within GotData
        ring_.giveBack(index);
    }
    if (ring_.count() > 0)
        QMetaObject::invokeMethod(this, &WaveInRecorder::deliver, Qt::QueuedConnection);
}

void WaveInRecorder::refreshDevices()
{
    devices_ = device_ ? device_->deviceNames() : QStringList();
}

int WaveInRecorder::DeviceCount()
{
    refreshDevices();
    return int(devices_.size());
}

QString WaveInRecorder::DeviceName(int index)
{
    if (devices_.isEmpty())
        refreshDevices();
    return index >= 0 && index < devices_.size() ? devices_.at(index) : QString();
}

bool WaveInRecorder::SelectDevice(int index)
{
    if (index < 0 || index >= DeviceCount())
        return false;
    selectedDevice_ = index;
    return true;
}
