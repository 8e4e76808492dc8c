#pragma once

#include <QString>

// Media files made on the spot for tests, and a sink that keeps what a player played.
namespace TestMedia {

enum class Format { Wav, Mp3, Wma, Avi, Wmv, Mpeg, Midi, Flac, Ogg, M4a };

// The file name ending without the dot: "wav", "mp3", "wma", "avi", "wmv", "mpg", "mid",
// "flac", "ogg", "m4a".
QString suffix(Format format);

// A 16-bit PCM sine tone at half of full scale (peak 16384), 44.1 kHz.
bool writeWav(const QString &path, double seconds, double freqHz = 440, int channels = 2);

// A standard MIDI file (format 0, 120 beats a minute) of quarter-second piano notes that
// fill `seconds`, rounded to a quarter second.
bool writeMidi(const QString &path, double seconds = 1.5);

// A tone of `seconds` in `format`, made with a GStreamer pipeline where it has to be
// encoded: Mp3 (lamemp3enc), Wma (avenc_wmav2 in asfmux), Avi (motion-JPEG pictures and
// MP3 sound), Wmv (WMV2 pictures and WMA sound in ASF), Mpeg (MPEG-1 pictures and MPEG
// layer II sound in a program stream), Flac, Ogg (Vorbis) and M4a (AAC in MP4), each
// without tags. Wav and Midi are written directly. Blocks until
// the file is complete; false when a step failed.
bool encode(const QString &path, Format format, double seconds = 1.5, double freqHz = 440);

// A 64 kb/s MP3 tone at 24 kHz (MPEG-2), led by an "Info" frame whose encoder tag gives the
// usual encoder delay, as a command-line encoder writes at that rate for 44.1 kHz input.
bool encodeLowRateMp3(const QString &path, double seconds, double freqHz = 300);

// A sink description (for VANTREL_AUDIO_SINK) that writes everything played to `rawPath`
// as interleaved S16LE stereo at 44.1 kHz; RealTime plays at the clock's pace like a sound
// card, AsFastAsPossible does not wait.
enum class Pace { RealTime, AsFastAsPossible };
QString captureSink(const QString &rawPath, Pace pace);

struct Capture
{
    qint64 frames = 0;  // stereo sample pairs
    int peakLeft = 0;   // 0..32768
    int peakRight = 0;  // 0..32768
    double seconds() const { return frames / 44100.0; }
    int peak() const { return qMax(peakLeft, peakRight); }
};
// Reads a file written by captureSink, from `fromSeconds` up to `toSeconds` (negative:
// to the end); an absent file is an empty capture.
Capture readCapture(const QString &rawPath, double fromSeconds = 0, double toSeconds = -1);

} // namespace TestMedia
