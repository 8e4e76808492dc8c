#pragma once

#include "model/form1model.h"
#include "fakeplayer.h"
#include "jukebox/jukebox.h"
#include "jukebox/nowplayingview.h"
#include "jukebox/playlistbox.h"
#include "jukebox/transportview.h"
#include "cd/fakecddevice.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "support/scripteddialogs.h"
#include "support/testplatform.h"

#include <QMap>

// Records what the jukebox's controllers show, as the window would.
class FakeJukeboxView : public TransportView, public NowPlayingView
{
public:
    QMap<TransportPiece, bool> shown; // only the pieces set so far
    int sliderValue = 0;
    int sliderMax = 0;
    int positionWrites = 0; // showTrackPosition calls
    QString title;
    Qt::Alignment titleAlignment;
    QStringList readouts{QString(), QString(), QString()};
    QString message;
    bool searchPanel = false;
    QString status;
    bool addShown = false;

    bool isShown(TransportPiece piece) const { return shown.value(piece, false); }

    void setShown(TransportPiece piece, bool on) override { shown[piece] = on; }
    int timeSliderValue() const override { return sliderValue; }
    // As the slider: a value outside 0..max is ignored.
    void setTimeSliderValue(int seconds) override
    {
        if (seconds >= 0 && seconds <= sliderMax)
            sliderValue = seconds;
    }
    void setTimeSliderMax(int seconds) override { sliderMax = seconds; }

    void showTrackPosition(int seconds, int lengthSeconds) override
    {
        ++positionWrites;
        setTimeSliderValue(seconds);
        setTimeSliderMax(lengthSeconds);
    }
    void showTitle(const QString &text, Qt::Alignment alignment) override
    {
        title = text;
        titleAlignment = alignment;
    }
    void showReadouts(const QString &elapsed, const QString &total, const QString &volume) override
    {
        readouts = {elapsed, total, volume};
    }
    void showMessage(const QString &text) override { message = text; }
    bool hasSearchPanel() const override { return searchPanel; }
    QString searchStatus() const override { return status; }
    void setSearchAddShown(bool on) override { addShown = on; }
};

// The jukebox's services on fakes and the virtual clock: two fake players, the main
// window's six jukebox timers (handlers attached by the test), a playlist box that is never
// shown and the window's model.
struct JukeboxFixture
{
    VirtualTimerRunner runner;
    TimerTable timers{runner};
    SettableClock clock;
    FakePlayer media;
    FakePlayer second;
    ScriptedDialogs dialogs;
    FakeCdDevice cd;
    PlaylistBox playlist;
    Form1Model model;
    FakeJukeboxView view;
    Jukebox jukebox;

    JukeboxFixture()
    {
        jukebox.playlist = &playlist;
        jukebox.model = &model;
        jukebox.jukeboxPlayer = &media;
        jukebox.effectsPlayer = &second;
        jukebox.dialogs = &dialogs;
        jukebox.cd = &cd;
        jukebox.timers = &timers;
        jukebox.timerIds = {timers.add(QStringLiteral("Timer11"), 25, false),
                            timers.add(QStringLiteral("Timer12"), 1000, false),
                            timers.add(QStringLiteral("Timer13"), 1000, false),
                            timers.add(QStringLiteral("Timer16"), 800, false),
                            timers.add(QStringLiteral("Timer21"), 800, false),
                            timers.add(QStringLiteral("Timer23"), 850, false)};
    }
    // One second on both clocks: the step timers tick once.
    void second_()
    {
        clock.time = clock.time.addSecs(1);
        runner.advance(1000);
    }
};
