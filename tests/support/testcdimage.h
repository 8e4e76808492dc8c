#pragma once

#include <QList>
#include <QString>

// Audio-CD images (.cue + .bin) made on the spot: one sine tone per track.
namespace TestCdImage {

struct Track
{
    double seconds = 2;  // whole sectors: rounded to 1/75 s
    double freqHz = 440;
    QString title;       // CD-Text, left out when empty
    QString performer;
};

// Writes NAME.bin and NAME.cue into `folder`; returns the .cue's path, empty on failure.
// Tones are stereo at a quarter of full scale (peak 8192).
QString write(const QString &folder, const QString &name, const QList<Track> &tracks);

} // namespace TestCdImage
