#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

typedef struct _GstElement GstElement;

// A PulseAudio source (a sink's monitor) recorded into a file as 16-bit mono at 44.1 kHz,
// for as long as it lives or until it is read.
class MonitorRecording
{
public:
    MonitorRecording(const QByteArray &device, const QString &file);
    ~MonitorRecording();
    MonitorRecording(const MonitorRecording &) = delete;
    MonitorRecording &operator=(const MonitorRecording &) = delete;

    bool recording() const { return pipeline_ != nullptr; }
    // Ends the recording and gives its samples.
    QList<qint16> samples();

    struct Sounding
    {
        qsizetype first = -1; // the first and last samples at least `loud`
        qsizetype last = -1;
        qsizetype longestQuiet = 0; // the longest run of samples under `quiet` between them
        QString gaps; // where runs of more than 40 of them begin (from `first`), and how long they are
        double seconds() const { return double(last - first) / 44100; }
    };
    // Ends the recording and tells how its sound lies.
    Sounding sounding(int loud, int quiet);

private:
    void stop();

    QString file_;
    GstElement *pipeline_ = nullptr;
};
