#include "platform/cdpipeline.h"

#include "platform/cuesheet.h"
#include "platform/filenames.h"
#include "platform/gstaudiosink.h"
#include "platform/gstpipelineowner.h"

#include <QLoggingCategory>
#include <algorithm>
#include <cdio/cdio.h>
#include <gst/gst.h>

namespace {

Q_LOGGING_CATEGORY(lcCd, "vantrel.cd", QtWarningMsg)

// A drive may take this long to spin up and preroll before playing is given up.
constexpr GstClockTime kStartTimeout = 8 * GST_SECOND;
// "Previous" goes back to the current track's start when this far into it, as CD players do.
constexpr double kRestartAfterSeconds = 3;
// A seek never lands closer to the disc's end than this, so Step can never skip the end.
constexpr double kEndMarginSeconds = 0.5;

bool isImage(const QString &drive) { return drive.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive); }

} // namespace

CdPipeline::CdPipeline() { GstPipelineOwner::ensure(); }

CdPipeline::~CdPipeline() { dropPipeline(); }

void CdPipeline::open(const QString &drive)
{
    // Opened again by every stop of the jukebox or the search: a disc that plays goes on.
    // After an eject (Ready) a disc may have gone in, so that one is read again.
    if (drive == drive_ && (mode_ == CdDevice::Stopped || running()))
        return;
    unload(CdDevice::NotOpen);
    drive_ = drive;
    if (loadTable()) {
        mode_ = CdDevice::Stopped;
        track_ = 1;
    }
}

void CdPipeline::close()
{
    unload(CdDevice::NotOpen);
    drive_.clear();
}

void CdPipeline::play()
{
    if (mode_ == CdDevice::NotOpen)
        return;
    if (mode_ == CdDevice::Ready) {
        // A disc may have gone in since the eject.
        if (!loadTable())
            return;
        track_ = 1;
        mode_ = CdDevice::Stopped;
    }
    if (mode_ == CdDevice::Stopped && !start())
        return;
    if (gst_element_set_state(pipeline_, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
        dropPipeline();
        mode_ = CdDevice::Stopped;
        return;
    }
    mode_ = CdDevice::Playing;
}

void CdPipeline::pause()
{
    if (mode_ != CdDevice::Playing)
        return;
    gst_element_set_state(pipeline_, GST_STATE_PAUSED);
    mode_ = CdDevice::Paused;
}

void CdPipeline::stop()
{
    if (!running())
        return;
    // Lets go of the drive; Play starts the current track from its beginning.
    dropPipeline();
    mode_ = CdDevice::Stopped;
}

void CdPipeline::nextTrack()
{
    if (!table_ || track_ >= table_->trackCount())
        return;
    ++track_;
    if (running())
        seekTo(table_->starts[track_ - 1]);
}

void CdPipeline::previousTrack()
{
    if (!table_ || track_ < 1)
        return;
    const double start = table_->starts[track_ - 1];
    if (running() && position() - start > kRestartAfterSeconds) {
        seekTo(start);
        return;
    }
    track_ = std::max(1, track_ - 1);
    if (running())
        seekTo(table_->starts[track_ - 1]);
}

void CdPipeline::seekBy(double seconds)
{
    if (!running())
        return;
    const double target = std::clamp(position() + seconds, 0.0, std::max(0.0, table_->end - kEndMarginSeconds));
    if (seekTo(target))
        track_ = table_->trackAt(target);
}

void CdPipeline::eject()
{
    // A drive whose open failed (no disc) still opens its tray; a closed device has no drive.
    if (drive_.isEmpty())
        return;
    const QString drive = drive_;
    unload(mode_ == CdDevice::NotOpen ? CdDevice::NotOpen : CdDevice::Ready);
    // An image has no tray: ejecting it only closes it.
    if (!isImage(drive))
        cdio_eject_media_drive(drive.toLocal8Bit().constData());
}

CdState CdPipeline::state(quint64 command)
{
    command_ = command;
    CdState state;
    state.mode = mode_;
    state.track = track_;
    state.trackCount = table_ ? table_->trackCount() : 0;
    if (table_)
        state.texts = table_->texts;
    state.command = command;
    return state;
}

bool CdPipeline::loadTable()
{
    table_ = CdTable::read(drive_);
    return table_.has_value() && table_->trackCount() > 0;
}

void CdPipeline::unload(int mode)
{
    dropPipeline();
    table_.reset();
    track_ = 0;
    mode_ = mode;
}

bool CdPipeline::start()
{
    dropPipeline();
    GstElement *source = gst_element_factory_make("cdiocddasrc", nullptr);
    GstElement *convert = gst_element_factory_make("audioconvert", nullptr);
    GstElement *resample = gst_element_factory_make("audioresample", nullptr);
    GstElement *sink = GstAudioSink::make();
    pipeline_ = GST_ELEMENT(gst_object_ref_sink(gst_pipeline_new("cd")));
    if (!source || !convert || !resample || !sink) {
        qCWarning(lcCd) << "no CD source or audio sink: install GStreamer's cdio plugin";
        for (GstElement *e : {source, convert, resample, sink})
            if (e)
                gst_object_unref(gst_object_ref_sink(e));
        dropPipeline();
        return false;
    }
    g_object_set(source, "device", FileNames::encode(CueSheet::forLibcdio(drive_)).constData(), nullptr);
    gst_util_set_object_arg(G_OBJECT(source), "mode", "continuous");
    gst_bin_add_many(GST_BIN(pipeline_), source, convert, resample, sink, nullptr);
    if (!gst_element_link_many(source, convert, resample, sink, nullptr)
        || gst_element_set_state(pipeline_, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE
        || gst_element_get_state(pipeline_, nullptr, nullptr, kStartTimeout) != GST_STATE_CHANGE_SUCCESS) {
        qCDebug(lcCd) << drive_ << "does not play";
        dropPipeline();
        return false;
    }
    if (track_ > 1)
        seekTo(table_->starts[track_ - 1]);
    return true;
}

bool CdPipeline::seekTo(double seconds)
{
    const auto flags = GstSeekFlags(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE);
    if (!pipeline_ || !gst_element_seek_simple(pipeline_, GST_FORMAT_TIME, flags, GstClockTime(seconds * GST_SECOND)))
        return false;
    // Done before the state is published, so the track and position it reports are true.
    gst_element_get_state(pipeline_, nullptr, nullptr, kStartTimeout);
    return true;
}

double CdPipeline::position() const
{
    gint64 ns = 0;
    if (!pipeline_ || !gst_element_query_position(pipeline_, GST_FORMAT_TIME, &ns) || ns < 0)
        return table_ && track_ > 0 ? table_->starts[track_ - 1] : 0;
    return double(ns) / GST_SECOND;
}

bool CdPipeline::poll()
{
    if (!pipeline_)
        return false;
    const int mode = mode_, track = track_;
    GstBus *bus = gst_element_get_bus(pipeline_);
    while (GstMessage *message = gst_bus_pop_filtered(bus, GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
        if (GST_MESSAGE_TYPE(message) == GST_MESSAGE_ERROR) {
            GError *error = nullptr;
            gst_message_parse_error(message, &error, nullptr);
            qCDebug(lcCd) << drive_ << (error ? error->message : "");
            g_clear_error(&error);
        }
        gst_message_unref(message);
        // The end of the disc, or a disc taken away under it: stopped at the first track.
        dropPipeline();
        mode_ = CdDevice::Stopped;
        track_ = 1;
        break;
    }
    gst_object_unref(bus);
    if (mode_ == CdDevice::Playing && table_)
        track_ = table_->trackAt(position());
    return mode != mode_ || track != track_;
}

void CdPipeline::dropPipeline()
{
    if (!pipeline_)
        return;
    gst_element_set_state(pipeline_, GST_STATE_NULL);
    gst_object_unref(pipeline_);
    pipeline_ = nullptr;
}
