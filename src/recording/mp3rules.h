#pragma once

#include <QString>

// Which bitrates an MP3 file can have at which sample rates. A pair the format cannot hold
// would be recorded at another rate than the one chosen (the encoder drops the rate to
// fit the bitrate), so such a take is refused before it starts, with a message.
class Mp3Rules
{
public:
    // Empty when MP3 holds `bitrateKbps` at `sampleRate` Hz, else the message to show.
    static QString refusal(int sampleRate, int bitrateKbps);
};
