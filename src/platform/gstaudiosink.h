#pragma once

typedef struct _GstElement GstElement;

namespace GstAudioSink {

// The sink every player of the program plays into (the jukebox, the decks, the CD):
// autoaudiosink, or the sink that VANTREL_AUDIO_SINK describes (gst-launch syntax). A
// floating reference, null only without GStreamer's base plugins.
GstElement *make();

} // namespace GstAudioSink
