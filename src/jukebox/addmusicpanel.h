#pragma once

#include "jukebox/jukebox.h"

#include <QObject>
#include <QString>

class DriveList;
class Drives;
class FolderList;
class MusicFileList;
class QComboBox;
class QFrame;

// The add-music panel `Frame5`: pick a drive, a folder and a file type, select files and
// append them to the playlist. Builds its controls inside the frame it is given.
class AddMusicPanel : public QObject
{
    Q_OBJECT
public:
    AddMusicPanel(QWidget *frame, const Jukebox &jukebox, const Drives &drives);

    // The list entry for a file: the folder, "/" and the name, or the name straight after
    // a folder that already ends in "/" (the root).
    static QString listEntry(const QString &folder, const QString &name);

private:
    void driveChanged(int index); // Drive1_Change
    void typeChosen(int index);   // Combo2_Click
    void refillFiles();
    void add();                   // cmdAdd_Click

    QWidget *frame_;
    Jukebox j_;
    DriveList *drive1_;
    FolderList *dir1_;
    MusicFileList *lstFiles_;
    QComboBox *combo2_;
    QString chosenDrive_; // mount point of the drive last chosen in Drive1
    QString pattern_ = QStringLiteral("*.mp3"); // File1's pattern
};
