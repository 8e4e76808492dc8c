#pragma once

#include <QString>
#include <QStringList>

// The entries of one folder that a deck list takes in a folder add.
class DeckFolder
{
public:
    // Full paths of the entries whose names end in ".mp3" in any letter case, in name order
    // (numbers by value, the user's language); hidden entries are left out and sub-folders
    // are not entered (a sub-folder named like an MP3 is taken as it is). Names that are
    // not UTF-8 are kept byte for byte.
    static QStringList mp3Entries(const QString &folder);
};
