/*
 * Checks an MP3 sample rate and bitrate pair against the Layer III tables of the three MPEG
 * versions. The sample rate picks the version whose rate list holds it, and that version's bitrate
 * list decides. refusal returns an empty string for a valid pair and otherwise a message naming
 * the limit or the two nearest allowed bitrates.
 */
#include "recording/mp3rules.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace {

// Layer III bitrates (kb/s) of each MPEG version, with the sample rates (Hz) it carries.
constexpr int kMpeg1Rates[] = {32000, 44100, 48000};
constexpr int kMpeg1Bitrates[] = {32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
constexpr int kMpeg2Rates[] = {16000, 22050, 24000};
constexpr int kMpeg2Bitrates[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
constexpr int kMpeg25Rates[] = {8000, 11025, 12000};
constexpr int kMpeg25Bitrates[] = {8, 16, 24, 32, 40, 48, 56, 64};

// The rate and bitrate lists of one version; the bitrate lists are in ascending order, which
// refusal relies on for front, back and upper_bound.
struct Version
{
    std::span<const int> rates;
    std::span<const int> bitrates;
};

// No rate appears in two versions, so the first version whose list holds a rate is the only one.
constexpr Version kVersions[] = {
    {kMpeg1Rates, kMpeg1Bitrates},
    {kMpeg2Rates, kMpeg2Bitrates},
    {kMpeg25Rates, kMpeg25Bitrates},
};

bool contains(std::span<const int> values, int value)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

} // namespace

QString Mp3Rules::refusal(int sampleRate, int bitrateKbps)
{
    // An unknown rate such as 44000 matches no version and gets the "cannot be recorded" message.
    const auto version = std::find_if(std::begin(kVersions), std::end(kVersions),
                                      [&](const Version &v) { return contains(v.rates, sampleRate); });
    if (version == std::end(kVersions))
        return QStringLiteral("MP3 cannot be recorded at %1 khz").arg(sampleRate);
    const std::span<const int> bitrates = version->bitrates;
    if (contains(bitrates, bitrateKbps))
        return {};
    // Above the top of the list: 192 at 22050 falls in the second version, whose top is 160, and
    // is told to be 160 or smaller.
    if (bitrateKbps > bitrates.back())
        return QStringLiteral("your bitrate must equal or smaller than %1").arg(bitrates.back());
    if (bitrateKbps < bitrates.front())
        return QStringLiteral("your bitrate must equal or greater than %1").arg(bitrates.front());
    // Here the bitrate lies strictly between two listed ones, so upper_bound finds the next larger
    // one and prev the next smaller: 144 at 44100 gives "must be 128 or 160, not 144".
    const auto above = std::upper_bound(bitrates.begin(), bitrates.end(), bitrateKbps);
    return QStringLiteral("at %1 khz your bitrate must be %2 or %3, not %4")
        .arg(sampleRate)
        .arg(*std::prev(above))
        .arg(*above)
        .arg(bitrateKbps);
}
