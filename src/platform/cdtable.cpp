/*
 * Reads the audio track table of a drive or cue image through libcdio, and answers which track a
 * time in the run falls in. read() silences libcdio's log first and passes cue sheets through
 * CueSheet::forLibcdio. It then walks the tracks from the first one until a non-audio track,
 * turning sector offsets into seconds. trackAt() scans the starts that read() built.
 */
#include "platform/cdtable.h"

#include "platform/cuesheet.h"
#include "platform/filenames.h"

#include <cdio/cdio.h>
#include <cdio/cdtext.h>
#include <cdio/logging.h>

#include <mutex>

namespace {

// CD audio runs at 75 sectors per second, so a track that starts 4500 sectors after the first lies
// 60 seconds into the run.
constexpr double kSectorsPerSecond = 75;

QString field(const cdtext_t *text, cdtext_field_t which, track_t track)
{
    // A disc without CD-Text (null text) and a field the disc leaves out both give an empty
    // string.
    const char *value = text ? cdtext_get_const(text, which, track) : nullptr;
    return value ? QString::fromUtf8(value).trimmed() : QString();
}

void quietLog(cdio_log_level_t, const char[]) {}

} // namespace

void CdTable::silenceCdio()
{
    // GStreamer's CD source installs a handler of its own when it loads, just as harmless.
    static std::once_flag once;
    // call_once installs the handler a single time, however many threads call this.
    std::call_once(once, [] { cdio_log_set_handler(quietLog); });
}

int CdTable::trackAt(double seconds) const
{
    // Starting at 1 means an empty table, or a time before starts[1], gives track 1. With starts
    // {0, 180, 400}, 250 seconds passes i=1 and stops at i=2, giving track 2.
    int track = 1;
    for (int i = 1; i < starts.size() && starts[i] <= seconds; ++i)
        track = i + 1;
    return track;
}

std::optional<CdTable> CdTable::read(const QString &drive)
{
    if (drive.isEmpty())
        return std::nullopt;
    silenceCdio();
    const QByteArray path = FileNames::encode(CueSheet::forLibcdio(drive));
    // The extension alone decides whether this parses a cue sheet or opens a device.
    CdIo_t *cd = drive.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive) ? cdio_open_cue(path.constData())
                                                                            : cdio_open(path.constData(), DRIVER_DEVICE);
    if (!cd)
        return std::nullopt;

    std::optional<CdTable> table;
    const track_t first = cdio_get_first_track_num(cd);
    const track_t last = cdio_get_last_track_num(cd);
    // A disc whose first track is data leaves table empty, so the caller gets nullopt.
    if (first != CDIO_INVALID_TRACK && last != CDIO_INVALID_TRACK
        && cdio_get_track_format(cd, first) == TRACK_FORMAT_AUDIO) {
        table.emplace();
        const cdtext_t *text = cdio_get_cdtext(cd);
        const lsn_t origin = cdio_get_track_lsn(cd, first);
        lsn_t end = origin;
        // The run ends at the first data track, as on an enhanced CD.
        for (track_t t = first; t <= last && cdio_get_track_format(cd, t) == TRACK_FORMAT_AUDIO; ++t) {
            const lsn_t start = cdio_get_track_lsn(cd, t);
            table->starts.append((start - origin) / kSectorsPerSecond);
            table->texts.append({field(text, CDTEXT_FIELD_TITLE, t), field(text, CDTEXT_FIELD_PERFORMER, t)});
            // This is the last audio track's start plus its length, so data tracks after it add
            // nothing to the end.
            end = start + lsn_t(cdio_get_track_sec_count(cd, t));
        }
        table->end = (end - origin) / kSectorsPerSecond;
    }
    cdio_destroy(cd);
    return table;
}
