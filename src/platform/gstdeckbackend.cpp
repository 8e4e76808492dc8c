/*
 * Checks at start-up that GStreamer initialises, that every factory a deck needs is registered,
 * and that the version is new enough, returning the first failure found. It also hands out the two
 * deck players and frees both on stop().
 */
#include "platform/gstdeckbackend.h"
#include "platform/gstpipelineowner.h"

#include <QtGlobal>
#include <gst/gst.h>

const QStringList &GstDeckBackend::requiredElements()
{
    static const QStringList names{QStringLiteral("uridecodebin"), QStringLiteral("audioconvert"),
                                   QStringLiteral("audioresample"), QStringLiteral("capsfilter"),
                                   QStringLiteral("volume"), QStringLiteral("autoaudiosink")};
    return names;
}

bool GstDeckBackend::supportedVersion(unsigned major, unsigned minor)
{
    // Example: 1.22 and 1.24 pass, 1.20 fails, and 2.0 fails because only major 1 is accepted.
    return major == 1 && minor >= kMinimumMinor;
}

std::optional<DeckStartFailure> GstDeckBackend::start()
{
    QString why;
    if (!GstPipelineOwner::ensure(&why))
        return DeckStartFailure{DeckStartFailure::Kind::NoOutput, why};
    QStringList missing;
    // Every missing factory is collected so the message names them all at once; a found factory's
    // reference is dropped right away.
    for (const QString &name : requiredElements()) {
        GstElementFactory *factory = gst_element_factory_find(name.toLatin1().constData());
        if (!factory)
            missing << name;
        else
            gst_object_unref(factory);
    }
    if (!missing.isEmpty())
        return DeckStartFailure{DeckStartFailure::Kind::MissingParts,
                                QStringLiteral("Missing GStreamer elements: %1").arg(missing.join(QStringLiteral(", ")))};
    guint major = 0, minor = 0, micro = 0, nano = 0;
    gst_version(&major, &minor, &micro, &nano);
    if (!supportedVersion(major, minor))
        return DeckStartFailure{DeckStartFailure::Kind::UnsupportedVersion,
                                QStringLiteral("GStreamer %1.%2.%3 found; 1.%4 or a later 1.x is needed")
                                    .arg(major).arg(minor).arg(micro).arg(kMinimumMinor)};
    return std::nullopt;
}

DeckPlayer &GstDeckBackend::deck(int n)
{
    Q_ASSERT(n == 1 || n == 2);
    // n == 2 maps to index 1; any other n, when assertions are off, gets deck 1.
    return decks_[n == 2 ? 1 : 0];
}

void GstDeckBackend::stop()
{
    for (GstDeckPlayer &deck : decks_)
        deck.free();
}
