#pragma once

#include <QByteArray>
#include <QString>

// libcdio reads a cue sheet's audio from the file named after the sheet ("X.cue" ->
// "X.bin"), not from the file its FILE line names; sheets in the wild often name another
// ("cdda.cue" beside "CDDA.BIN"). This finds the data file the sheet names and, when
// libcdio would not find it by itself, hands libcdio a sheet that it will find it beside.
namespace CueSheet {

// The file named by the sheet's first FILE line, quoted or not, with "\" taken as "/";
// "" when there is none.
QString fileLine(const QByteArray &sheet);

// The data file `name` names relative to `folder`: that very file when it is there, else the
// one whose name differs only in letter case; "" when neither is.
QString findDataFile(const QString &folder, const QString &name);

// What to give libcdio (and GStreamer's CD source) for the image `drive`. A drive that is not
// a ".cue" sheet, a sheet whose data file is named after it, and a sheet whose data file
// cannot be found come back unchanged. Otherwise: a sheet in a private folder of this
// process, linked to the original, beside a link to the data file under the name libcdio
// expects. Never blocks on a FIFO or a device; safe on any thread.
QString forLibcdio(const QString &drive);

} // namespace CueSheet
