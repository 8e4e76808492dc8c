#pragma once

#include "jukebox/leftout.h"

#include <QList>
#include <QString>
#include <QStringList>

// Messages that list names stay a few lines long, whatever was handed over: a list of
// thousands (or a binary file read as one) must not make a box taller than the screen.
class LeftOutMessage
{
public:
    static constexpr int kMaxItems = 5;        // lines of names shown before "and N more"
    static constexpr int kMaxItemLength = 90;  // characters of one name; longer ones lose their middle

    // "These were left out:" and one line a thing, with its reason; "" for nothing.
    static QString text(const QList<LeftOut> &leftOut);

    // The items one a line, at most kMaxItems, then "and N more"; each shortened and with
    // line breaks and other control characters shown as "?".
    static QString lines(const QStringList &items);

    static QString reasonText(LeftOut::Reason reason);
};
