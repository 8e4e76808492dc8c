#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// How captured sound is delivered: 16-bit interleaved PCM at `sampleRate` with `channels`,
// in pieces of about `periodUs` microseconds (a hint: fewer, larger pieces wake the
// program less often).
struct CaptureFormat
{
    int sampleRate = 44100;
    int channels = 2;
    int periodUs = 10000;
};

// A sound input of the computer, delivering 16-bit signed interleaved PCM (channel 1
// first) at the rate and channel count it was opened with.
class CaptureDevice
{
public:
    // Hears the input on the device's own thread: it must copy what it needs and return
    // quickly, and touch no widget.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        virtual void captured(const char *bytes, qsizetype size) = 0;
        // The input did not start, or broke off (device unplugged, server gone); it is
        // closed. May come on the UI thread.
        virtual void failed(const QString &why) = 0;
        // Nothing came from the input for a while after it opened (a suspended source, a
        // headset in its music profile); it stays open and captured() follows if sound does.
        virtual void noSound(const QString &why) { Q_UNUSED(why); }
    };

    virtual ~CaptureDevice() = default;

    // The system's inputs, in the audio system's order; refreshed by every call.
    virtual QStringList deviceNames() = 0;
    // Opens input `device` (an index of the last deviceNames(); -1 the default input) and
    // starts it without waiting for it. False, with nothing left open and the reason in
    // `error`, when it cannot be built; a start that fails later comes as failed().
    virtual bool open(int device, const CaptureFormat &format, Listener *listener,
                      QString *error = nullptr) = 0;
    // Stops and releases the input; once it returns the listener hears nothing more.
    // Does nothing when the input is not open.
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
};
