/*
 * Fake recorder whose settings and live calls a test reads back afterwards. start() succeeds
 * unless refuseStart holds a reason, and each success is kept in starts. stop() and breakOff()
 * both end a take and tell the listener set by setListener(): stop() reports a finished take with
 * the last start's output file, and breakOff() reports a failure. Pause, resume, volume and pitch
 * are only counted or logged.
 */
#pragma once

#include "platform/recorder.h"

#include <QList>

// A recorder that records nothing and keeps what it was asked; a test makes it fail.
class FakeRecorder : public Recorder
{
public:
    QStringList devices{QStringLiteral("Line In"), QStringLiteral("Microphone")};
    QVector<WmaProfile> profiles{{QStringLiteral("Profile A"), 128, 44100, 2},
                                 {QStringLiteral("Profile B"), 32, 22050, 1}};
    // Checked before anything is recorded, so a refused start leaves starts, recording and the
    // listener untouched.
    QString refuseStart;            // non-empty: start() fails with this reason
    QList<RecordSettings> starts;   // every successful start
    QList<int> pitches;             // every live pitch passed
    QList<double> volumes;          // every live volume passed
    // Each device index passed to inputNames(), in order, repeats included.
    QList<int> inputsAskedFor;
    int stops = 0, pauses = 0, resumes = 0;
    bool recording = false;
    bool paused = false;
    Listener *listener = nullptr;

    QStringList deviceNames() override { return devices; }
    QStringList inputNames(int device) override
    {
        inputsAskedFor << device;
        // A device index out of range gives an empty name in the text, because
        // QStringList::value() returns an empty string there.
        return {QStringLiteral("Input of %1").arg(devices.value(device))};
    }
    QVector<WmaProfile> wmaProfiles() const override { return profiles; }
    void setListener(Listener *l) override { listener = l; }
    bool start(const RecordSettings &settings, QString *error) override
    {
        if (!refuseStart.isEmpty()) {
            *error = refuseStart;
            return false;
        }
        // Recorded before recording is set, so starts.last() in stop() always belongs to the
        // current take.
        starts << settings;
        recording = true;
        return true;
    }
    void stop() override
    {
        // Does nothing when no take is running, so a second stop() is neither counted nor reported
        // to the listener.
        if (!recording)
            return;
        ++stops;
        recording = paused = false;
        if (listener)
            listener->recordingFinished(starts.last().outputFile, QString());
    }
    void pause() override { ++pauses; paused = true; }
    void resume() override { ++resumes; paused = false; }
    bool isRecording() const override { return recording; }
    bool isPaused() const override { return paused; }
    double recordedSeconds() const override { return 0; }
    void setVolume(double v) override { volumes << v; }
    void setPitch(int p) override { pitches << p; }
    void latestWave(QVector<float> &left, QVector<float> &right) const override
    {
        // Constant waves of 64 points, so a drawing test sees the left and right channels apart.
        left = QVector<float>(64, 0.5f);
        right = QVector<float>(64, -0.5f);
    }

    // The device breaks off in the middle of a take.
    void breakOff(const QString &why)
    {
        // Unlike stop(), does not count a stop, and reports failure even when no take was running.
        recording = paused = false;
        if (listener)
            listener->recordingFailed(why);
    }
};
