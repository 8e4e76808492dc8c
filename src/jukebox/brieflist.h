#pragma once

#include <QString>
#include <QStringList>

// Names for a message box, one a line: the first few, then "and N more", so a long list
// never makes a box taller than the screen.
namespace BriefList {
constexpr int kMaxLines = 5;
QString text(const QStringList &items);
} // namespace BriefList
