/*
 * Turns the window's choices into the recorder's settings for one take. take copies the fields
 * every format shares, then only the chosen format's own fields, so the others keep
 * RecordSettings' defaults. refusal checks only MP3 choices, through Mp3Rules.
 */
#include "recording/recordingsettings.h"

#include "recording/mp3rules.h"

#include <QDir>

int RecordingSettings::waveOffset(int channel) const
{
    // Channel 0 is the left; any other value is the right.
    const size_t c = channel == 0 ? 0 : 1;
    // With the defaults (offset 50 and 50, down false and true) the left gives -50 and the right
    // +50.
    return wave.down[c] ? wave.offset[c] : -wave.offset[c];
}

QString RecordingSettings::refusal() const
{
    return format == RecordFormat::Mp3 ? Mp3Rules::refusal(mp3SampleRate, mp3BitrateKbps) : QString();
}

QString RecordingSettings::fileName(RecordFormat format)
{
    switch (format) {
    case RecordFormat::Wave:
        return QStringLiteral("test.wav");
    case RecordFormat::Wma:
        return QStringLiteral("test.wma");
    case RecordFormat::Mp3:
        break;
    }
    // MP3, and any value outside the enum, end here.
    return QStringLiteral("test.mp3");
}

RecordSettings RecordingSettings::take(const QString &folder) const
{
    RecordSettings s;
    s.format = format;
    s.outputFile = QDir(folder).filePath(fileName(format));
    s.device = device;
    s.input = input;
    s.fromSpeaker = fromSpeaker;
    switch (format) {
    case RecordFormat::Wave:
        s.channels = waveChannels;
        s.bitsPerSample = waveBitsPerSample;
        s.sampleRate = waveSampleRate;
        break;
    case RecordFormat::Wma:
        s.wmaProfile = wmaProfile;
        break;
    case RecordFormat::Mp3:
        s.channels = mp3Channels;
        s.bitrateKbps = mp3BitrateKbps;
        s.sampleRate = mp3SampleRate;
        break;
    }
    // Step 3 gives a volume of 0.3; pitch is set only with usePitch, so step 20 sends 0.
    s.volume = volume();
    s.usePitch = usePitch;
    if (usePitch)
        s.pitch = pitch();
    return s;
}
