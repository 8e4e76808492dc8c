/*
 * Answers the root interface's identity queries with fixed values and passes Raise and Quit on to
 * the service, which calls the window callbacks it was given.
 */
#include "app/mprisrootadaptor.h"

#include "app/mprisservice.h"

#include <QGuiApplication>

MprisRootAdaptor::MprisRootAdaptor(MprisService *service) : QDBusAbstractAdaptor(service), service_(service) {}

QString MprisRootAdaptor::identity() const { return QStringLiteral("Vantrel"); }

QString MprisRootAdaptor::desktopEntry() const { return QStringLiteral("example.vantrel.Vantrel"); }

// Only file URIs, matching the service's openUri, which refuses anything but an absolute local
// file URL.
QStringList MprisRootAdaptor::supportedUriSchemes() const { return {QStringLiteral("file")}; }

QStringList MprisRootAdaptor::supportedMimeTypes()
{
    return {QStringLiteral("audio/mpeg"),     QStringLiteral("audio/x-wav"),   QStringLiteral("audio/x-ms-wma"),
            QStringLiteral("audio/midi"),     QStringLiteral("audio/x-midi"),  QStringLiteral("audio/flac"),
            QStringLiteral("audio/ogg"),      QStringLiteral("audio/x-vorbis+ogg"), QStringLiteral("audio/x-opus+ogg"),
            QStringLiteral("audio/mp4"),      QStringLiteral("audio/x-m4a"),   QStringLiteral("audio/x-mpegurl"),
            QStringLiteral("audio/x-scpls")};
}

void MprisRootAdaptor::Raise() { service_->raise(); }

// The service passes this on to the window's quit callback.
void MprisRootAdaptor::Quit() { service_->quit(); }
