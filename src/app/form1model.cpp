/*
 * Setters for the window's shared values. Each one goes through a single helper that stores a new
 * value and emits that property's change signal with it. An equal value is dropped without a
 * signal.
 */
#include "app/form1model.h"

namespace {

template <class T, class Signal>
void assign(Form1Model *model, T &member, const T &value, Signal changed)
{
    // Writing the same value again, such as "00:00" over "00:00", emits nothing, so listeners hear
    // only real changes.
    if (member == value)
        return;
    member = value;
    Q_EMIT(model->*changed)(value);
}

} // namespace

void Form1Model::setSongTitle(const QString &text) { assign(this, songTitle_, text, &Form1Model::songTitleChanged); }

void Form1Model::setLabel11(const QString &text) { assign(this, label11_, text, &Form1Model::label11Changed); }

void Form1Model::setLabel10(const QString &text) { assign(this, label10_, text, &Form1Model::label10Changed); }

void Form1Model::setLblVolume(const QString &text) { assign(this, lblVolume_, text, &Form1Model::lblVolumeChanged); }

void Form1Model::setLabel12(const QString &text) { assign(this, label12_, text, &Form1Model::label12Changed); }

void Form1Model::setDrive3(const QString &drive) { assign(this, drive3_, drive, &Form1Model::drive3Changed); }

void Form1Model::setText21(int count) { assign(this, text21_, count, &Form1Model::text21Changed); }
