#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <cmath>

// What a take is written as.
enum class RecordFormat { Wave = 0, Wma = 1, Mp3 = 2 };

// A WMA encoding the recorder offers.
struct WmaProfile
{
    QString name;
    int bitrateKbps;
    int sampleRate; // Hz
    int channels;   // 1 or 2
};

// Everything one take is made with.
struct RecordSettings
{
    RecordFormat format = RecordFormat::Mp3;
    QString outputFile;         // full path; replaced only once the take is complete
    int device = -1;            // index of deviceNames(); -1 the default input
    int input = -1;             // index of inputNames(device); -1 the first
    bool fromSpeaker = false;   // what the computer plays instead of the device
    int channels = 2;           // 1 or 2 (Wave and MP3)
    int sampleRate = 44100;     // Hz (Wave and MP3)
    int bitsPerSample = 16;     // 8 or 16 (Wave)
    int bitrateKbps = 224;      // MP3
    int wmaProfile = 0;         // index of wmaProfiles()
    double volume = 1.0;        // 0..1
    bool usePitch = false;
    int pitch = 0;              // -20..20, see Recorder::pitchRatio()
};

// The computer's sound inputs recorded to a file, with a live view of what goes in.
class Recorder
{
public:
    // Called on the UI thread.
    class Listener
    {
    public:
        virtual ~Listener() = default;
        // The take broke off (device gone, disk full): nothing more is written and the
        // previous file of that name is untouched.
        virtual void recordingFailed(const QString &why) = 0;
        // A take that start() accepted could not begin (its folder cannot be written, found
        // off the UI thread): nothing was recorded.
        virtual void recordingRefused(const QString &why) { recordingFailed(why); }
        // After stop(): the file is complete and in place, or it could not be finished.
        virtual void recordingFinished(const QString &file, const QString &error) = 0;
    };

    virtual ~Recorder() = default;

    virtual QStringList deviceNames() = 0;
    // The device's inputs; at least one for every device.
    virtual QStringList inputNames(int device) = 0;
    virtual QVector<WmaProfile> wmaProfiles() const = 0;

    virtual void setListener(Listener *listener) = 0;
    // False, with nothing recorded and the reason in `error`, when the take cannot start.
    virtual bool start(const RecordSettings &settings, QString *error) = 0;
    // Ends the take; the listener hears recordingFinished() once the file is in place.
    virtual void stop() = 0;
    // While paused nothing is written: the file holds no paused stretch.
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual bool isRecording() const = 0;
    virtual bool isPaused() const = 0;
    // How much of the current take went into the file so far; 0 until the input delivers.
    virtual double recordedSeconds() const = 0;

    // Live changes during a take; also used by the next start.
    virtual void setVolume(double volume) = 0; // 0..1
    virtual void setPitch(int pitch) = 0;      // -20..20

    // The newest frames that went into the file, left and right (equal for mono), -1..1.
    virtual void latestWave(QVector<float> &left, QVector<float> &right) const = 0;

    // Each step of the pitch is a quarter tone: -20 lowers a voice by ten semitones,
    // +20 raises it by ten (a ratio of about 0.56 .. 1.78).
    static double pitchRatio(int pitch) { return std::exp2(pitch / 24.0); }
};
