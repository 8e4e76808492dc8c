/*
 * Forwards every property read and write and every method of the Player interface to the
 * MprisService it was built on, so the service keeps all the state and the adaptor holds only a
 * pointer to it. The constructor ties the service's seeked signal to Seeked, which QtDBus sends on
 * the bus as the interface's signal.
 */
#include "app/mprisplayeradaptor.h"

#include "app/mprisservice.h"

// Passing the service as the QDBusAbstractAdaptor parent makes the adaptor the service's child, so
// it is exported with the service's object and deleted with it.
MprisPlayerAdaptor::MprisPlayerAdaptor(MprisService *service) : QDBusAbstractAdaptor(service), service_(service)
{
    // QtDBus relays an adaptor's own signals onto the bus.
    connect(service, &MprisService::seeked, this, &MprisPlayerAdaptor::Seeked);
}

QString MprisPlayerAdaptor::playbackStatus() const { return service_->playbackStatus(); }
QString MprisPlayerAdaptor::loopStatus() const { return service_->loopStatus(); }
void MprisPlayerAdaptor::setLoopStatus(const QString &status) { service_->setLoopStatus(status); }
bool MprisPlayerAdaptor::shuffle() const { return service_->shuffle(); }
void MprisPlayerAdaptor::setShuffle(bool on) { service_->setShuffle(on); }
QVariantMap MprisPlayerAdaptor::metadata() const { return service_->metadata(); }
double MprisPlayerAdaptor::volume() const { return service_->volume(); }
void MprisPlayerAdaptor::setVolume(double volume) { service_->setVolume(volume); }
qlonglong MprisPlayerAdaptor::position() const { return service_->position(); }

void MprisPlayerAdaptor::Next() { service_->next(); }
void MprisPlayerAdaptor::Previous() { service_->previous(); }
void MprisPlayerAdaptor::Pause() { service_->pause(); }
void MprisPlayerAdaptor::PlayPause() { service_->playPause(); }
void MprisPlayerAdaptor::Stop() { service_->stop(); }
void MprisPlayerAdaptor::Play() { service_->play(); }
void MprisPlayerAdaptor::Seek(qlonglong Offset) { service_->seek(Offset); }
// TrackId goes on unchanged: the service compares it with the current track's id and ignores a
// request that names another track.
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath &TrackId, qlonglong Position)
{
    service_->setPosition(TrackId, Position);
}
void MprisPlayerAdaptor::OpenUri(const QString &Uri) { service_->openUri(Uri); }
