#pragma once

#include "platform/cddrives.h"

// The system's CD drives through libcdio. $VANTREL_CD_DEVICE, when set, replaces them by
// one device or one .cue image (tests and machines without a drive use an image).
class LibcdioCdDrives : public CdDrives
{
public:
    QStringList drives() const override;
    bool firstTrackIsAudio(const QString &drive) const override;
};
