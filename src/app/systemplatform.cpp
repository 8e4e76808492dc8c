/*
 * Builds the production Platform, filling each member with its GStreamer, libcdio, Qt or system
 * implementation. The order of construction matters at start-up: the mixer check is made first and
 * the jukebox player starts preparing the first entry before the remaining backends are created,
 * so both proceed while the rest is built.
 */
#include "platform/platform.h"

#include "platform/devicemonitormixercheck.h"
#include "platform/gstcddevice.h"
#include "platform/gstdeckbackend.h"
#include "platform/gstcapturedevice.h"
#include "platform/gstmediaplayer.h"
#include "platform/gstrecorder.h"
#include "platform/libcdiocddrives.h"
#include "platform/mounteddrives.h"
#include "platform/processlauncher.h"
#include "platform/qtdialogs.h"
#include "platform/qttimerrunner.h"
#include "platform/systemtray.h"

#include <future>

Platform makeSystemPlatform(const QString &firstEntry, FirstEntry how)
{
    Platform p;
    // The mixer check's first answer is on its way from here.
    auto mixer = std::make_unique<DeviceMonitorMixerCheck>();
    auto jukebox = std::make_unique<GstMediaPlayer>("jukebox");
    p.decks = std::make_unique<GstDeckBackend>();
    // Its preroll runs while everything else is made.
    if (how == FirstEntry::Sounding && !firstEntry.isEmpty() && !p.decks->start()) {
        jukebox->setVolume(100); // the start-up's level, from the first sample on
        jukebox->prepare(firstEntry, [answer = mixer->firstAnswer()] {
            try {
                return answer.get();
            } catch (const std::future_error &) {
                return false; // the check went before it answered: the program is ending
            }
        });
    } else {
        jukebox->prepare(firstEntry);
    }
    p.jukeboxPlayer = std::move(jukebox);
    p.mixer = std::move(mixer);
    p.effectsPlayer = std::make_unique<GstMediaPlayer>("effects");
    p.circuitsPlayer = std::make_unique<GstMediaPlayer>("keypad");
    p.dialogs = std::make_unique<QtDialogs>();
    p.timerRunner = std::make_unique<QtTimerRunner>();
    p.clock = std::make_unique<SystemClock>();
    p.cdDrives = std::make_unique<LibcdioCdDrives>();
    p.cdDevice = std::make_unique<GstCdDevice>();
    p.tray = std::make_unique<SystemTray>();
    p.drives = std::make_unique<MountedDrives>();
    p.launcher = std::make_unique<ProcessLauncher>();
    p.capture = std::make_unique<GstCaptureDevice>();
    p.recorder = std::make_unique<GstRecorder>();
    return p;
}
