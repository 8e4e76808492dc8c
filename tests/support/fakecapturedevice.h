#pragma once

#include "platform/capturedevice.h"

#include <QByteArray>

// An input the test feeds by hand: feed() stands for the capture thread delivering sound.
class FakeCaptureDevice : public CaptureDevice
{
public:
    QStringList names{QStringLiteral("Line In"), QStringLiteral("Monitor of Null Output")};
    bool opens = true;
    int opened = 0;      // successful opens
    int closed = 0;      // closes of an open input
    int lastDevice = -2; // device passed to the last open
    int lastRate = 0;
    int lastChannels = 0;
    int lastPeriodUs = 0;

    QStringList deviceNames() override { return names; }
    bool open(int device, const CaptureFormat &format, Listener *listener, QString *error) override
    {
        lastDevice = device;
        lastRate = format.sampleRate;
        lastChannels = format.channels;
        lastPeriodUs = format.periodUs;
        if (!opens) {
            if (error)
                *error = QStringLiteral("no such input");
            return false;
        }
        listener_ = listener;
        ++opened;
        return true;
    }
    void close() override
    {
        if (listener_)
            ++closed;
        listener_ = nullptr;
    }
    bool isOpen() const override { return listener_ != nullptr; }

    void feed(const QByteArray &bytes)
    {
        if (listener_)
            listener_->captured(bytes.constData(), bytes.size());
    }
    void breakOff()
    {
        if (listener_)
            listener_->failed(QStringLiteral("unplugged"));
    }

private:
    Listener *listener_ = nullptr;
};
