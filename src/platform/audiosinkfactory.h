#pragma once

typedef struct _GstElement GstElement;

// The sink every player of the program plays into: autoaudiosink, or the sink that
// VANTREL_AUDIO_SINK describes (gst-launch syntax). Null when neither can be made.
GstElement *makeProgramAudioSink();
