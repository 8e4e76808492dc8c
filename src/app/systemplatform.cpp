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

Platform makeSystemPlatform(const QString &firstEntry)
{
    Platform p;
    p.jukeboxPlayer = std::make_unique<GstMediaPlayer>("jukebox");
    // Its preroll runs while everything else is made.
    p.jukeboxPlayer->prepare(firstEntry);
    p.effectsPlayer = std::make_unique<GstMediaPlayer>("effects");
    p.circuitsPlayer = std::make_unique<GstMediaPlayer>("keypad");
    p.dialogs = std::make_unique<QtDialogs>();
    p.timerRunner = std::make_unique<QtTimerRunner>();
    p.clock = std::make_unique<SystemClock>();
    p.mixer = std::make_unique<DeviceMonitorMixerCheck>();
    p.cdDrives = std::make_unique<LibcdioCdDrives>();
    p.cdDevice = std::make_unique<GstCdDevice>();
    p.tray = std::make_unique<SystemTray>();
    p.drives = std::make_unique<MountedDrives>();
    p.decks = std::make_unique<GstDeckBackend>();
    p.launcher = std::make_unique<ProcessLauncher>();
    p.capture = std::make_unique<GstCaptureDevice>();
    p.recorder = std::make_unique<GstRecorder>();
    return p;
}
