#pragma once

#include <QString>

namespace ProgramFolder {
// The folder of the executable, or $VANTREL_HOME when set. No trailing "/".
QString path();
// Where Registry.dat and Registry1.dat live: the program folder when VANTREL_HOME names it
// and it is writable, else $XDG_STATE_HOME/vantrel (or ~/.local/state/vantrel), created on demand.
QString stateFolder();
// The program folder followed by a system file text that begins with "\" (or "/").
QString file(const QString &systemText);
} // namespace ProgramFolder
