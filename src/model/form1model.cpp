/*
 * Every setter goes through one helper, which stores the new value and emits the matching signal
 * only when the value differs from the stored one.
 */
#include "model/form1model.h"

namespace {

template <class T, class Signal>
void assign(Form1Model *model, T &member, const T &value, Signal changed)
{
    // Setting a value equal to the stored one returns here, so listeners hear nothing when the
    // same file or text is set again.
    if (member == value)
        return;
    member = value;
    Q_EMIT(model->*changed)(value);
}

} // namespace

void Form1Model::setJukeboxFile(const QString &text) { assign(this, jukeboxFile_, text, &Form1Model::jukeboxFileChanged); }

void Form1Model::setElapsedText(const QString &text) { assign(this, elapsedText_, text, &Form1Model::elapsedTextChanged); }

void Form1Model::setTotalTimeText(const QString &text) { assign(this, totalTimeText_, text, &Form1Model::totalTimeTextChanged); }

void Form1Model::setVolumeText(const QString &text) { assign(this, volumeText_, text, &Form1Model::volumeTextChanged); }

void Form1Model::setBitnessText(const QString &text) { assign(this, bitnessText_, text, &Form1Model::bitnessTextChanged); }

void Form1Model::setCdDrive(const QString &drive) { assign(this, cdDrive_, drive, &Form1Model::cdDriveChanged); }

void Form1Model::setAlbumArtCount(int count) { assign(this, albumArtCount_, count, &Form1Model::albumArtCountChanged); }
