/*
 * Lists CD drives through libcdio, or only the one the environment variable names, and checks
 * whether a drive's or cue image's first track is audio. Both methods silence libcdio before
 * calling it and release what it returns.
 */
#include "platform/libcdiocddrives.h"

#include "platform/cdtable.h"
#include "platform/cuesheet.h"
#include "platform/filenames.h"

#include <cdio/cdio.h>

namespace {

bool isCueImage(const QString &drive)
{
    return drive.endsWith(QLatin1String(".cue"), Qt::CaseInsensitive);
}

} // namespace

QStringList LibcdioCdDrives::drives() const
{
    // A set variable is returned as it stands, without checking that the device exists.
    const QString chosen = qEnvironmentVariable("VANTREL_CD_DEVICE");
    if (!chosen.isEmpty())
        return {chosen};

    CdTable::silenceCdio();
    QStringList result;
    char **devices = cdio_get_devices(DRIVER_DEVICE);
    if (!devices)
        return result;
    // The list ends at a null entry; names are decoded from the local 8-bit encoding.
    for (char **device = devices; *device; ++device)
        result.append(QString::fromLocal8Bit(*device));
    cdio_free_device_list(devices);
    return result;
}

bool LibcdioCdDrives::firstTrackIsAudio(const QString &drive) const
{
    if (drive.isEmpty())
        return false;
    CdTable::silenceCdio();
    const QByteArray path = FileNames::encode(CueSheet::forLibcdio(drive));
    // A path ending in .cue, in any case, opens as an image; anything else opens as a device.
    CdIo_t *cd = isCueImage(drive) ? cdio_open_cue(path.constData())
                                   : cdio_open(path.constData(), DRIVER_DEVICE);
    if (!cd)
        return false;
    const track_t first = cdio_get_first_track_num(cd);
    // A disc whose first track number comes back invalid counts as not audio.
    const bool audio = first != CDIO_INVALID_TRACK
                       && cdio_get_track_format(cd, first) == TRACK_FORMAT_AUDIO;
    cdio_destroy(cd);
    return audio;
}
