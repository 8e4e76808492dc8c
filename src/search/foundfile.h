#pragma once

#include <QString>
#include <QtGlobal>

// One file a drive search found, as its row shows it.
struct FoundFile
{
    QString name;   // with its extension, no folder
    QString folder; // ends in "/"; shared by every file of one folder
    QString artist; // the tag's text, "Unknown" without one
    QString title;
    qint64 size = 0; // bytes

    QString fullPath() const { return folder + name; }
};
