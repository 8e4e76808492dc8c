#pragma once

#include "platform/recorder.h"

#include <QRect>
#include <QString>

#include <array>

// The choices a take is made with, as the recording window offers them, and the live wave
// form's settings (which the window does not offer: every take uses their defaults).
struct RecordingSettings
{
    // What the window's lists offer.
    static constexpr std::array<int, 18> kMp3Bitrates{8,   16,  24,  32,  40,  48,  56,  64,  80,
                                                      96,  112, 128, 144, 160, 192, 224, 256, 320}; // kb/s
    static constexpr std::array<int, 2> kMp3Rates{22050, 44100};                    // Hz
    static constexpr std::array<int, 4> kWaveRates{8000, 11025, 22050, 44100};      // Hz

    RecordFormat format = RecordFormat::Mp3;
    int device = -1;          // index of the recorder's devices; -1 none
    int input = -1;           // index of that device's inputs; -1 none
    bool fromSpeaker = false; // what the computer plays instead of the device; never offered
    int mp3Channels = 2;      // 1 or 2
    int mp3SampleRate = 44100;
    int mp3BitrateKbps = 224;
    int wmaProfile = -1;      // index of the recorder's WMA profiles; -1 none
    int waveChannels = 2;     // 1 or 2
    int waveSampleRate = 44100;
    int waveBitsPerSample = 16; // 8 or 16; no list offers it, so it stays 16
    int volumeStep = 3;         // 0..10, the record-volume slider: a tenth of full gain a step
    bool usePitch = false;
    int pitchStep = 20;         // 0..40, the pitch slider: 20 leaves the voice as it is

    struct Wave
    {
        bool shown = true;
        bool popup = false;                // a window of its own instead of inside the recording window
        QRect pixels{418, 0, 400, 300};    // inside the recording window, at its design size
        QString caption = QStringLiteral("My Wave Window");
        int divisor = 12;                  // 0..12
        std::array<int, 2> offset{50, 50}; // left, right: 0..1024 pixels from the middle
        std::array<bool, 2> down{false, true};
    } wave;

    double volume() const { return volumeStep * 0.1; } // 0..1
    int pitch() const { return pitchStep - 20; }       // -20..20
    // The trace's offset from the middle, positive downward.
    int waveOffset(int channel) const;

    // Empty when a take can be made with these choices, else the message to show.
    QString refusal() const;
    // The recorder's settings for a take into `folder`.
    RecordSettings take(const QString &folder) const;
    static QString fileName(RecordFormat format); // "test.mp3", "test.wma", "test.wav"
};
