#include "recording/recordclock.h"

void RecordClock::reset()
{
    seconds_ = minutes_ = hours_ = 0;
    texts_ = Texts();
}

void RecordClock::tick()
{
    if (++seconds_ == 60) {
        seconds_ = 0;
        if (++minutes_ == 60) {
            minutes_ = 0;
            texts_.hours = QString::number(++hours_);
        }
        // Shown after the wrap: an hour reads 1 / 0 / 0, never 60 minutes.
        texts_.minutes = QString::number(minutes_);
    }
    texts_.seconds = QString::number(seconds_);
}
