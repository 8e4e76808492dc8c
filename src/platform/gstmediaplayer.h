#pragma once

#include "platform/gstaudiooutput.h"
#include "platform/gstpipelineowner.h"
#include "platform/mediaplayer.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;

// A media player on one GStreamer playbin, sound only: video streams are decoded to a fake
// sink, MIDI goes through fluiddec with the General MIDI soundfont. The sound leaves through
// a GstAudioOutput: the sound server with a long buffer and the level on the server, or the
// sink described by VANTREL_AUDIO_SINK (gst-launch syntax) with the level in the samples.
//
// The playbin lives in a GstPipelineOwner: state changes and seeks run in order on its
// worker (opening a file may wait), and the bus messages of the current load come back to
// the UI thread, which takes them when woken and also in poll() and at the start of every
// command, so a command always acts on the latest state. Only regular files are opened:
// anything else (a FIFO, a device node) fails like a missing file.
//
// The file handed to setNext() is given to playbin when it asks for the next one
// (about-to-finish), so it follows the last sample of the current file; the start of its
// stream (a STREAM_START of another group) is the end of the current file.
class GstMediaPlayer : public MediaPlayer
{
    Q_OBJECT
public:
    // `role` names the player's stream on the sound server ("jukebox", "effects", ...).
    explicit GstMediaPlayer(const QByteArray &role = QByteArrayLiteral("player"), QObject *parent = nullptr);
    ~GstMediaPlayer() override;

    // Starts GStreamer's set-up (its plugin registry) on a thread of its own, so that it runs
    // while the program does other work; the first player made waits for what is left of it.
    static void initInBackground();

    void setUrl(const QString &path) override;
    // Prerolls `path` (paused, silent) when nothing is loaded; setUrl() of the same path then
    // only has to start the sound.
    void prepare(const QString &path) override;
    // The same, and the sound starts as soon as it is prerolled once `soundWhen` agrees (it
    // runs on the worker and may wait there), while the player still reads as unloaded until
    // setUrl() of the same path takes the playing file up. For a start-up that knows early
    // what it will play.
    void prepare(const QString &path, std::function<bool()> soundWhen);
    QString url() const override;
    void setNext(const QString &path) override;

    void play() override;
    void stop() override;
    void pause() override;

    double currentPosition() const override;
    void setCurrentPosition(double seconds) override;
    double duration() const override;
    int positionAgeMs() const override;
    int positionHeldForMs() const override;

    PlayState playState() const override;
    void poll() override;

    int volume() const override;
    void setVolume(int volume) override;
    bool setBalance(int balance) override;

    bool failed() const override;

    bool enabled() const override;
    void setEnabled(bool on) override;

private:
    friend struct GstMediaPlayerHooks; // the callbacks GStreamer calls on its own threads

    enum class Level { Null, Ready, Paused, Playing }; // pipeline states this class asks for
    struct Next; // the next file, shared with playbin's about-to-finish

    // A file that follows without a gap: its stream reached the sink.
    void streamStarted(GstMessage *message);
    // Once the sink's buffer has played out what came before it, the next file is heard.
    void checkHeard();
    void nextHeard();
    // Forgets the next file; true when playbin had already been given it in this run.
    bool dropNext();
    // The next file sounds while the caller was told the current one ended: stops it, as
    // after that end.
    void endNext();

    void drain() { owner_.drain(); }
    void handle(GstMessage *message);
    // Brings the pipeline down to `level` (Ready or Null) in a new run, so whatever the run
    // before still has queued is dropped.
    void resetPipeline(Level level);
    // Starts the pipeline towards `level` (Paused or Playing) from wherever it is, once the
    // worker finds the loaded file still a regular one; never waits.
    void runPipeline(Level level);
    // The file ended (READY: the sound device stays open) or failed (NULL: a URI that
    // never started is not kept by playbin as the next one to play): stopped at the start.
    // A next file given to playbin is stopped too, and the current one loaded again.
    void finish(Level level = Level::Ready);
    void applyVolume(); // volume_ and balance_ to the output
    void refreshDuration() const;
    // Points the pipeline at `path` (on the worker); false when it has no URI.
    bool load(const QString &path);

    GstElement *playbin_ = nullptr; // owned by owner_
    GstAudioOutput output_;
    bool steered_ = false; // the output's tail is playbin's sink: it takes the level and balance

    QString url_;
    PlayState state_ = PlayState::Undefined;
    int volume_ = 50;   // 0..100
    int balance_ = 50;  // 0..100
    bool enabled_ = true;
    bool failed_ = false; // the last file ended on an error
    // A file prerolled by prepare() and not yet taken up by setUrl(); its run is the current one.
    QString prepared_;

    // The last position known, in seconds, and since when; a read refreshes it from the
    // pipeline when it is older than a moment. Like the length below, a cache of what the
    // pipeline answers, not a change of state.
    mutable double position_ = 0;
    mutable QElapsedTimer positionAge_; // invalid: ask the pipeline again
    mutable double duration_ = 0;        // seconds, 0 until known; a read asks until it is
    mutable bool durationKnown_ = false;

    std::shared_ptr<Next> next_;
    bool nextSounds_ = false; // the next file plays, reported as the end of the current one
    QString sounding_;        // that next file
    QString arriving_;        // the next file's stream is in the sink, not heard yet
    bool arrivingDropped_ = false; // the caller wanted another meanwhile
    QTimer heard_;
    std::optional<unsigned> group_; // the stream group playing in this run, once known

    QByteArray file_; // worker thread: the loaded file's name, to check before each start

    // Last: it goes first, so its worker stops before anything it reads is gone.
    GstPipelineOwner owner_;
};
