/*
 * Writes a CD image: one raw .bin file holding every track's samples back to back, and a .cue
 * sheet that names that file and gives each track's start. The cue text is gathered while the
 * tracks are written, and it is saved last, only once all the audio is in place.
 */
#include "testcdimage.h"

#include <QDir>
#include <QFile>
#include <QtEndian>
#include <cmath>

namespace {

constexpr int kRate = 44100;
constexpr int kSectorFrames = 588; // stereo frames in one 2352-byte sector
constexpr int kAmplitude = 8192;

QByteArray cueTime(qint64 sectors)
{
    // CUE times are minutes:seconds:sectors at 75 sectors a second; 4500 sectors gives 01:00:00
    // and 150 gives 00:02:00.
    const qint64 frames = sectors % 75, seconds = sectors / 75 % 60, minutes = sectors / 75 / 60;
    return QByteArray::number(minutes).rightJustified(2, '0') + ':' + QByteArray::number(seconds).rightJustified(2, '0')
           + ':' + QByteArray::number(frames).rightJustified(2, '0');
}

QByteArray quoted(const QString &text) { return '"' + text.toUtf8() + '"'; }

} // namespace

QString TestCdImage::write(const QString &folder, const QString &name, const QList<Track> &tracks)
{
    const QDir dir(folder);
    QFile bin(dir.filePath(name + QStringLiteral(".bin")));
    if (!bin.open(QIODevice::WriteOnly))
        return {};
    QByteArray cue = "FILE " + quoted(name + QStringLiteral(".bin")) + " BINARY\n";
    qint64 sector = 0;
    for (int t = 0; t < tracks.size(); ++t) {
        const Track &track = tracks[t];
        cue += "  TRACK " + QByteArray::number(t + 1).rightJustified(2, '0') + " AUDIO\n";
        if (!track.title.isEmpty())
            cue += "    TITLE " + quoted(track.title) + '\n';
        if (!track.performer.isEmpty())
            cue += "    PERFORMER " + quoted(track.performer) + '\n';
        cue += "    INDEX 01 " + cueTime(sector) + '\n';
        // Each track gets at least one sector. 2 s gives 150 sectors, 88200 frames and 352800
        // bytes, and the next track's INDEX starts 150 sectors later.
        const qint64 sectors = qMax<qint64>(1, qRound64(track.seconds * 75));
        QByteArray pcm(sectors * kSectorFrames * 4, Qt::Uninitialized);
        auto *out = reinterpret_cast<qint16 *>(pcm.data());
        for (qint64 i = 0; i < sectors * kSectorFrames; ++i) {
            // The phase restarts at zero for each track, and both channels get the same sample.
            const qint16 v = qint16(kAmplitude * std::sin(2 * M_PI * track.freqHz * double(i) / kRate));
            out[2 * i] = out[2 * i + 1] = qToLittleEndian(v);
        }
        if (bin.write(pcm) != pcm.size())
            return {};
        sector += sectors;
    }
    bin.close();
    QFile file(dir.filePath(name + QStringLiteral(".cue")));
    if (!file.open(QIODevice::WriteOnly) || file.write(cue) != cue.size())
        return {};
    return file.fileName();
}
