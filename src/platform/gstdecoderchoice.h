#pragma once

typedef struct _GstElement GstElement;

namespace GstDecoderChoice {

// Steers a uridecodebin or decodebin away from decoders that misbehave on some streams.
// mpg123audiodec, ranked first for its low cost, decodes the first frame after a flushing
// seek of a low-rate (MPEG-2/2.5) MP3 with an encoder-delay tag to nothing and asks for an
// empty buffer, which GStreamer logs as a CRITICAL on every seek to the start; libav's
// decoder takes those streams. Safe to call more than once on the same bin.
void attach(GstElement *decodebin);

} // namespace GstDecoderChoice
