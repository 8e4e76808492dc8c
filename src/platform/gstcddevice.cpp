#include "platform/gstcddevice.h"

#include <QThread>

GstCdDevice::GstCdDevice(QObject *parent) : QObject(parent), thread_(new QThread(this)), pipeline_(new CdPipeline)
{
    thread_->setObjectName(QStringLiteral("cd"));
    pipeline_->moveToThread(thread_);
    connect(thread_, &QThread::finished, pipeline_, &QObject::deleteLater);
    connect(pipeline_, &CdPipeline::changed, this, &GstCdDevice::accept);
    thread_->start();
}

GstCdDevice::~GstCdDevice() { shutdown(); }

void GstCdDevice::send(const std::function<void(CdPipeline &)> &command)
{
    if (!thread_->isRunning())
        return;
    const quint64 number = ++sent_;
    CdPipeline *pipeline = pipeline_;
    QMetaObject::invokeMethod(pipeline, [pipeline, command, number] {
        command(*pipeline);
        pipeline->publish(number);
    }, Qt::QueuedConnection);
}

void GstCdDevice::accept(const CdState &state)
{
    if (state.command >= sent_)
        state_ = state;
}

void GstCdDevice::open(const QString &drive)
{
    send([drive](CdPipeline &p) { p.open(drive); });
}

void GstCdDevice::close()
{
    send([](CdPipeline &p) { p.close(); });
    state_ = CdState{};
}

void GstCdDevice::shutdown()
{
    // "stop cd", "close all": the player lets go of the drive and its thread ends.
    if (!thread_->isRunning())
        return;
    close();
    thread_->quit();
    thread_->wait();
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
