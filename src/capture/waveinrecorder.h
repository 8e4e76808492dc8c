#pragma once

#include "capture/bufferring.h"
#include "platform/capturedevice.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <span>

// Listens to a sound input and hands every filled buffer of 16-bit samples (channels
// interleaved, left at even indices) to its owner through GotData, on the UI thread, once
// per buffer. The buffers form a ring made by StartRecord and reused again and again; a
// buffer goes back to the input only after its GotData has returned, so GotData's
// receivers must connect directly and must not keep the span.
class WaveInRecorder : public QObject, private CaptureDevice::Listener
{
    Q_OBJECT

public:
    // `device` may be null: then nothing can be opened.
    explicit WaveInRecorder(std::unique_ptr<CaptureDevice> device, QObject *parent = nullptr);
    ~WaveInRecorder() override;

    bool IsRecording() const { return recording_; }
    // Opens the selected input (the default one while none is) as 16-bit PCM at
    // `samplerate` with `Channels` and starts filling the ring. False, with nothing left
    // open, when the input cannot be opened.
    bool StartRecord(int samplerate, int Channels);
    // Stops and releases the input; no GotData follows. Always true.
    bool StopRecord();

    // Take effect at the next StartRecord. BufferSize is in bytes, taken as even.
    int BufferCount() const { return bufferCount_; }
    void setBufferCount(int count) { bufferCount_ = count; }
    int BufferSize() const { return bufferSize_; }
    void setBufferSize(int bytes) { bufferSize_ = bytes; }

    // The system's inputs, listed afresh by DeviceCount; SelectDevice out of range
    // returns false and changes nothing.
    int DeviceCount();
    QString DeviceName(int index);
    bool SelectDevice(int index);
    void SelectDefaultDevice() { selectedDevice_ = -1; } // the system's default input again
    int SelectedDevice() const { return selectedDevice_; }

    // The input's source lines: the sound server mixes its inputs itself and offers none.
    int MixerLineCount() const { return 0; }
    QString MixerLineName(int) const { return {}; }
    int MixerLineType(int) const { return 0; }
    bool SelectMixerLine(int) { return false; }
    int SelectedMixerLine() const { return -1; }
    int MixerLineVolume() const { return 0; }
    void setMixerLineVolume(int) {}

    // Buffers refilled because the UI had not taken them yet, since StartRecord.
    qint64 droppedBuffers() const { return ring_.droppedBuffers(); }

Q_SIGNALS:
    // One filled buffer: its whole sample array and the bytes recorded into it.
    void GotData(std::span<const qint16> intBuffer, int lngLen);
    // The input broke off while recording; the recorder has stopped.
    void inputLost(const QString &why);
    // The input has given nothing since it opened (`why`), or, with an empty text, sound
    // came after all.
    void inputSilent(const QString &why);

private:
    // On the capture thread.
    void captured(const char *bytes, qsizetype size) override;
    void failed(const QString &why) override;
    void noSound(const QString &why) override;
    void deliver();
    template <typename Report>
    void whileCurrent(Report report);
    void refreshDevices();

    std::unique_ptr<CaptureDevice> device_;
    BufferRing ring_;
    int bufferCount_ = 5;
    int bufferSize_ = 10240;
    int selectedDevice_ = -1;
    bool recording_ = false;
    bool silent_ = false; // inputSilent said so, and no sound since
    // Advanced by every start and stop on the UI thread; read by the capture thread so that
    // a late report of an old session is ignored.
    std::atomic<quint64> session_{0};
    QStringList devices_;
};
