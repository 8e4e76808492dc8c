#pragma once

#include "search/foundfile.h"

#include <vector>

// "Registry1.dat": one line per file of the last search that found any, in the order of
// finding, each the file's folder followed by its name. Nothing reads it back.
namespace FoundListFile {

// One file's line, ending in "\n": the path's bytes, in double quotes when it holds a line
// break.
QByteArray line(const FoundFile &file);

// Written to a temporary file and renamed into place, so a failed write leaves the
// previous list whole. False on any error.
bool write(const QString &path, const std::vector<FoundFile> &files);

} // namespace FoundListFile
