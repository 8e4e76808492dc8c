#include "platform/gstcddevice.h"

#include "platform/gstpipelineowner.h"

namespace {

// How often the bus and the current track are looked at while a disc plays.
constexpr int kPollMs = 200;

} // namespace

GstCdDevice::GstCdDevice(QObject *parent)
    : QObject(parent), player_(std::make_unique<CdPipeline>()),
      owner_(std::make_unique<GstPipelineOwner>(0, [](GstMessage *) {}))
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, &GstCdDevice::poll);
}

GstCdDevice::~GstCdDevice()
{
    shutdown();
    // Ends the step under way and drops the rest; player_ then lets go of its pipeline here.
    owner_.reset();
}

void GstCdDevice::send(const std::function<void(CdPipeline &)> &command)
{
    if (shut_)
        return;
    const quint64 number = ++sent_;
    owner_->then([this, player = player_.get(), command, number] {
        command(*player);
        QMetaObject::invokeMethod(this, [this, state = player->state(number)] { accept(state); }, Qt::QueuedConnection);
    });
}

void GstCdDevice::poll()
{
    if (polling_)
        return; // a drive that takes its time to answer is not asked again meanwhile
    polling_ = true;
    owner_->then([this, player = player_.get()] {
        const bool changed = player->poll();
        const bool live = player->live();
        const CdState state = player->state();
        QMetaObject::invokeMethod(this, [this, changed, live, state] {
            polling_ = false;
            if (!live)
                poll_.stop();
            if (changed)
                accept(state);
        }, Qt::QueuedConnection);
    });
}

void GstCdDevice::accept(const CdState &state)
{
    if (state.command < sent_)
        return;
    state_ = state;
    if (state_.mode == Playing || state_.mode == Paused)
        poll_.start();
    else
        poll_.stop();
}

void GstCdDevice::open(const QString &drive)
{
    send([drive](CdPipeline &p) { p.open(drive); });
}

void GstCdDevice::close()
{
    send([](CdPipeline &p) { p.close(); });
    state_ = CdState{};
    poll_.stop();
}

void GstCdDevice::shutdown()
{
    // "stop cd", "close all": the player lets go of the drive, and nothing is sent after.
    if (shut_)
        return;
    close();
    shut_ = true;
}

void GstCdDevice::play()
{
    send([](CdPipeline &p) { p.play(); });
}

void GstCdDevice::pause()
{
    send([](CdPipeline &p) { p.pause(); });
    if (state_.mode == Playing)
        state_.mode = Paused;
}

void GstCdDevice::stop()
{
    send([](CdPipeline &p) { p.stop(); });
    if (state_.mode == Playing || state_.mode == Paused || state_.mode == Seeking)
        state_.mode = Stopped;
}

void GstCdDevice::nextTrack()
{
    send([](CdPipeline &p) { p.nextTrack(); });
}

void GstCdDevice::previousTrack()
{
    send([](CdPipeline &p) { p.previousTrack(); });
}

void GstCdDevice::seekBy(double seconds)
{
    send([seconds](CdPipeline &p) { p.seekBy(seconds); });
    if (state_.mode == Playing)
        state_.mode = Seeking;
}

void GstCdDevice::eject()
{
    send([](CdPipeline &p) { p.eject(); });
    if (state_.mode != NotOpen)
        state_ = CdState{Ready, 0, 0, {}, sent_};
}
