/*
 * Builds the capped message texts. shown puts "?" for control and line-separating characters and
 * cuts over-long names in the middle; capped joins the first lines and adds "and N more". text
 * gives each name its reason under a heading, lines gives names alone.
 */
#include "jukebox/leftoutmessage.h"

namespace {

QString shown(const QString &item)
{
    QString text = item;
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Separator_Line
            || c.category() == QChar::Separator_Paragraph)
            c = u'?';
    if (text.size() > LeftOutMessage::kMaxItemLength) {
        // One character is kept for the ellipsis: 90 gives keep 89, the first 45 and last 44
        // characters around it, 90 in all.
        const int keep = LeftOutMessage::kMaxItemLength - 1;
        text = text.left(keep - keep / 2) + QChar(0x2026) + text.right(keep / 2);
    }
    return text;
}

// The first lines, already shortened, and a count of those not shown.
QString capped(const QStringList &firstLines, qsizetype total)
{
    QString text = firstLines.join(u'\n');
    if (total > LeftOutMessage::kMaxItems)
        text += QStringLiteral("\nand %1 more").arg(total - LeftOutMessage::kMaxItems);
    return text;
}

} // namespace

QString LeftOutMessage::reasonText(LeftOut::Reason reason)
{
    switch (reason) {
    case LeftOut::Reason::NotFound: return QStringLiteral("not found");
    case LeftOut::Reason::NotLocal: return QStringLiteral("not a local file");
    case LeftOut::Reason::Unreadable: return QStringLiteral("cannot be read");
    case LeftOut::Reason::NothingToPlay: return QStringLiteral("nothing to play");
    case LeftOut::Reason::TooDeep: return QStringLiteral("playlists nested too deeply");
    case LeftOut::Reason::CannotKeep: return QStringLiteral("cannot be kept in a playlist");
    case LeftOut::Reason::NotAPlaylist: return QStringLiteral("not a playlist");
    }
    // Reached only for a value outside the enum, giving an empty reason.
    return {};
}

QString LeftOutMessage::lines(const QStringList &items)
{
    QStringList first;
    for (qsizetype i = 0; i < items.size() && i < kMaxItems; ++i)
        first << shown(items.at(i));
    return capped(first, items.size());
}

QString LeftOutMessage::text(const QList<LeftOut> &leftOut)
{
    if (leftOut.isEmpty())
        return {};
    QStringList first;
    for (qsizetype i = 0; i < leftOut.size() && i < kMaxItems; ++i)
        first << shown(leftOut.at(i).item) + QStringLiteral(" (") + reasonText(leftOut.at(i).reason) + u')';
    return QStringLiteral("These were left out:\n") + capped(first, leftOut.size());
}
