#pragma once

#include "platform/gstbusqueue.h"

#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class SerialWorker;

typedef struct _GstElement GstElement;
typedef struct _GstMessage GstMessage;
typedef struct _GstPad GstPad;

// Owns one GStreamer pipeline for one player, recorder or input, so that the UI thread never
// waits on it: every state change and seek runs in order on a worker of its own, and the bus
// messages the owner keeps come back to the UI thread through a GstBusQueue, stamped with
// the run they belong to. A new pipeline (adopt) or a reset starts a new run, and whatever
// an earlier run still has queued is dropped, so nothing late from an old stream reaches a
// new one. A failed state change, a refused seek and an input that never delivered come
// back the same way, as queued messages, never as a wait.
//
// A flushing seek asked before the pipeline has prerolled, or while another one is in
// flight, waits for the ASYNC_DONE that ends it and is then issued; only the latest waits.
class GstPipelineOwner : public QObject
{
    Q_OBJECT
public:
    // Called on the UI thread for each kept message of the current run, in order. Null: the
    // state change asked last failed. An application message named kNoData: the pad given
    // to expectData() saw nothing in time.
    using Handler = std::function<void(GstMessage *message)>;
    static constexpr const char *kNoData = "vantrel-no-data";

    // `keep`: the message types handed to `handler`; ASYNC_DONE is always watched.
    GstPipelineOwner(quint32 keep, Handler handler, QObject *parent = nullptr);
    ~GstPipelineOwner() override; // the pipeline is stopped and let go of

    // GStreamer's one start for the whole program: its registry and the decoders' ranks.
    // Any thread; the first call does the work, the others wait for it. False (and why)
    // when GStreamer cannot start.
    static bool ensure(QString *why = nullptr);
    // On a thread of its own, once GStreamer has started: loads the plugins that every player
    // opens and reads the input formats of all decoders, which the first file played would
    // otherwise do on its streaming thread, while the program still builds its window.
    static void warmUpInBackground();

    // Takes `pipeline` (a floating reference is sunk) as the current one; the one before is
    // stopped and let go of on the worker. Null: no pipeline.
    void adopt(GstElement *pipeline);
    void release() { adopt(nullptr); }
    // The current pipeline, for queries and properties on the UI thread; null: none.
    GstElement *pipeline() const { return pipeline_; }

    // Starts a new run of the same pipeline at `state` (NULL or READY), so messages of the
    // run before are dropped.
    void reset(int state);
    // Asks for `state` (a GstState); the answer comes as messages.
    void setState(int state);
    // The same, when `allowed` (run on the worker just before) agrees; when it does not, the
    // change counts as failed.
    void setStateIf(int state, std::function<bool()> allowed);
    // Runs `step` on the worker after everything asked before it, when there is a pipeline.
    void post(std::function<void(GstElement *pipeline)> step);
    // Runs `step` on the worker after everything asked before it, pipeline or not.
    void then(std::function<void()> step);

    // A seek to `seconds` with `flags` (GstSeekFlags). A flushing one waits until settled.
    void seek(double seconds, int flags);
    // Prerolled, and no flushing seek in flight.
    bool settled() const { return settled_; }
    // Where the seek waiting or in flight goes, in seconds.
    std::optional<double> seekTarget() const;

    // After `ms` with no buffer through `pad` in this run, a kNoData message follows.
    void expectData(GstPad *pad, int ms);

    // Hands over the queued messages now; also runs by itself, woken by a queued call.
    void drain();

private:
    struct Shared; // what the worker and GStreamer's threads share with this owner
    struct Seek
    {
        double seconds;
        int flags;
    };

    void issue(const Seek &seek);
    void handle(GstMessage *message);

    Handler handler_;
    std::shared_ptr<Shared> shared_;
    std::unique_ptr<SerialWorker> worker_;
    GstElement *pipeline_ = nullptr; // the worker holds the reference
    quint64 generation_ = 0;         // UI thread: the run whose messages count
    bool settled_ = false;
    std::optional<Seek> pending_;
    std::optional<double> inFlight_;
    quint64 seeksAsked_ = 0;
};
