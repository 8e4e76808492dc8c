/*
 * Makes the audio sink for playback, using the element description in VANTREL_AUDIO_SINK when it
 * is set and otherwise autoaudiosink.
 */
#include "platform/audiosinkfactory.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <gst/gst.h>

namespace {
Q_LOGGING_CATEGORY(lcSink, "vantrel.sink", QtWarningMsg)
}

GstElement *makeProgramAudioSink()
{
    const QByteArray description = qgetenv("VANTREL_AUDIO_SINK").trimmed();
    if (!description.isEmpty()) {
        GError *error = nullptr;
        GstElement *sink = gst_parse_bin_from_description(description.constData(), TRUE, &error);
        if (error) {
            qCWarning(lcSink) << "VANTREL_AUDIO_SINK" << description << error->message;
            g_error_free(error);
        }
        // If the parse reported an error, it has been logged, but a sink that was still built is
        // used; autoaudiosink is tried only when no sink came back.
        if (sink)
            return sink;
    }
    return gst_element_factory_make("autoaudiosink", nullptr);
}
