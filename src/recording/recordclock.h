#pragma once

#include <QString>

// The elapsed time of a take as the DJ panel counts it: one tick a second. A number
// shows "00" until its first change, then plain decimal ("7", not "07").
class RecordClock
{
public:
    struct Texts
    {
        QString hours = QStringLiteral("00");
        QString minutes = QStringLiteral("00");
        QString seconds = QStringLiteral("00");
    };

    void reset();
    void tick();

    const Texts &texts() const { return texts_; }
    int seconds() const { return seconds_; } // 0..59
    int minutes() const { return minutes_; } // 0..59
    int hours() const { return hours_; }     // not bounded

private:
    qint16 seconds_ = 0;
    qint16 minutes_ = 0;
    qint16 hours_ = 0;
    Texts texts_;
};
