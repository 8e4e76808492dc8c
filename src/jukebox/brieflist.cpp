#include "jukebox/brieflist.h"

namespace BriefList {

QString text(const QStringList &items)
{
    if (items.size() <= kMaxLines)
        return items.join(u'\n');
    // The last line tells the rest rather than showing one more name.
    const qsizetype shown = kMaxLines - 1;
    return items.first(shown).join(u'\n') + QStringLiteral("\nand %1 more").arg(items.size() - shown);
}

} // namespace BriefList
