#pragma once

#include "capture/waveinrecorder.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class CaptureDevice;
class Meter;
class QMenu;
class QWidget;

// The DJ panel's VU meter input: listens to a sound input while the panel is open and
// hands every captured block to the meter. The meter's context menu chooses the input,
// and its tool tip names it, and says why when it hears nothing.
class MeterInput : public QObject
{
    Q_OBJECT

public:
    // `device` may be null: then StartVU starts nothing and the needles stay at rest.
    MeterInput(std::unique_ptr<CaptureDevice> device, Meter &meter, QObject *parent = nullptr);
    ~MeterInput() override;

    // Starts listening at 44100 Hz, stereo, unless it already is; an input that cannot be
    // opened leaves the needles where they are.
    void StartVU();
    // Needles to rest, input released.
    void StopVU();
    bool isListening() const { return oRec_.IsRecording(); }
    WaveInRecorder &recorder() { return oRec_; }

    // Which input the needles follow: 0 the system's default (on a desktop mostly the
    // microphone), i the system's input i - 1 (among them, where the desktop has one, the
    // monitor of its output: what the decks play). A running meter moves over at once.
    // The choice lasts while the program runs.
    QStringList inputChoices(); // lists the inputs afresh
    int inputChoice() const { return inputChoice_; }
    void chooseInput(int choice);
    // The same choices as a menu; the caller owns it.
    QMenu *inputMenu(QWidget *parent);

private:
    void showInput();

    WaveInRecorder oRec_;
    Meter &meter_;
    int inputChoice_ = 0; // see inputChoice()
    QString silentWhy_;   // why the input gives no sound; "" while it does
    QString inputName_;   // of the chosen input, as the tool tip names it
};
