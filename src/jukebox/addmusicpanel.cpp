/*
 * Builds the add-music controls inside a given frame and wires them together. Choosing a drive
 * opens the folder list at that drive's mount point. A folder change or a type choice refills the
 * file list from the current folder with the chosen type's pattern. Add appends the selected files
 * that ListFile can store to the playlist, hides the frame, and lists any refused files in a
 * warning. Positions and sizes are given in twips and laid out through DesignSurface.
 */
#include "jukebox/addmusicpanel.h"

#include "jukebox/drivelist.h"
#include "jukebox/folderlist.h"
#include "jukebox/leftoutmessage.h"
#include "jukebox/listfile.h"
#include "jukebox/musicfilelist.h"
#include "jukebox/musictypes.h"
#include "jukebox/playlistbox.h"
#include "platform/designsurface.h"
#include "platform/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

using DesignSurface::Font;
using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// Light yellow (0x0080FFFF as 0x00BBGGRR) on black.
const char *const kListStyle = "color: #ffff80; background: black;";

// Red gradient buttons with black text; hovering lightens the border and pressing darkens the
// fill.
const char *const kButtonStyle = R"(
QPushButton { color: black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #ff3a2a, stop:1 #b00000);
              border: 1px solid #ff9080; border-radius: 3px; }
QPushButton:hover { color: #202020; border-color: #ffd0c0; }
QPushButton:pressed { background: #800000; color: black; }
)";

// Every caption gets the same 1620 x 480 box at the given position, with white bold text on a
// transparent background so the frame shows through.
QLabel *caption(QWidget *parent, const char *name, const char *text, int left, int top)
{
    auto *label = DesignSurface::make<QLabel>(parent, {name, {left, top, 1620, 480}, Font{FontFamily::Sans, 13.5, Weight::Bold}},
                                              QString::fromLatin1(text));
    label->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    return label;
}

QPushButton *redButton(QWidget *parent, const char *name, const char *text, const QRect &twips)
{
    auto *b = DesignSurface::make<QPushButton>(parent, {name, twips, Font{FontFamily::Display, 14.25, Weight::Bold, Slant::Italic}},
                                               QString::fromLatin1(text));
    // The buttons never take keyboard focus, so a click leaves focus on whichever list had it.
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QString::fromLatin1(kButtonStyle));
    return b;
}

} // namespace

AddMusicPanel::AddMusicPanel(QWidget *frame, const Jukebox &jukebox, const Drives &drives)
    : QObject(frame), frame_(frame), j_(jukebox)
{
    caption(frame, "Label17", "Look in:", 240, 360);

    drive1_ = new DriveList(drives, frame);
    drive1_->setStyleSheet(QString::fromLatin1(kListStyle));
    DesignSurface::place(drive1_, 1920, 360, 4425, 480);
    DesignSurface::setFont(drive1_, FontFamily::Sans, 9.75, Weight::Bold);

    dir1_ = new FolderList(frame);
    dir1_->setStyleSheet(QString::fromLatin1(kListStyle));
    DesignSurface::place(dir1_, 120, 960, 8265, 1260);
    DesignSurface::setFont(dir1_, FontFamily::Sans, 9.75, Weight::Bold);

    lstFiles_ = new MusicFileList(frame);
    lstFiles_->setStyleSheet(QString::fromLatin1(kListStyle));
    DesignSurface::place(lstFiles_, 120, 2520, 8145, 1500);
    DesignSurface::setFont(lstFiles_, FontFamily::Sans, 13.5, Weight::Bold);

    caption(frame, "Label9", "File Type:", 240, 4320);

    combo2_ = new QComboBox(frame);
    combo2_->setObjectName(QStringLiteral("Combo2"));
    combo2_->setToolTip(QStringLiteral("Choose the file type"));
    combo2_->setStyleSheet(QString::fromLatin1(kListStyle));
    for (const MusicTypes::FileType &t : MusicTypes::fileTypes())
        combo2_->addItem(QString::fromLatin1(t.type));
    // Index -1 shows no type, so pattern_ keeps its "*.mp3" default until the user picks one.
    combo2_->setCurrentIndex(-1);
    DesignSurface::place(combo2_, 1920, 4320, 3135, 315);
    DesignSurface::setFont(combo2_, FontFamily::Sans, 9.75, Weight::Bold);

    QPushButton *add = redButton(frame, "cmdAdd", "Add", {5400, 4200, 1095, 615});
    QPushButton *exit = redButton(frame, "Command37", "EXIT", {6720, 4200, 1575, 615});

    // The folder list starts at the folder that is current when the window is made; the
    // file list stays empty until the user first changes the drive, the folder or the type.
    const QString start = QDir::currentPath();
    drive1_->setCurrentIndex(drive1_->driveOf(start));
    // Recording the start drive means a later activation of that same drive does not reopen the
    // folder list.
    chosenDrive_ = drive1_->mountPoint(drive1_->currentIndex());
    dir1_->open(start, chosenDrive_);

    // activated fires only on user choices, not on the setCurrentIndex calls made by code, so
    // building the panel triggers no driveChanged.
    connect(drive1_, &QComboBox::activated, this, &AddMusicPanel::driveChanged);
    connect(dir1_, &FolderList::change, this, &AddMusicPanel::refillFiles);
    connect(combo2_, &QComboBox::activated, this, &AddMusicPanel::typeChosen);
    connect(add, &QPushButton::clicked, this, &AddMusicPanel::add);
    // EXIT only hides the frame; the panel and its lists keep their state for the next showing.
    connect(exit, &QPushButton::clicked, frame_, &QWidget::hide);
}

QString AddMusicPanel::listEntry(const QString &folder, const QString &name)
{
    // "/music" with "a.mp3" gives "/music/a.mp3", while the root "/" gives "/a.mp3", without a
    // double slash.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

void AddMusicPanel::driveChanged(int index)
{
    const QString mountPoint = drive1_->mountPoint(index);
    // Re-choosing the drive that is already chosen leaves the folder list where the user browsed
    // it.
    if (mountPoint == chosenDrive_)
        return;
    chosenDrive_ = mountPoint;
    // An unreadable drive (no medium, no permission) leaves both lists as they are.
    dir1_->open(mountPoint, mountPoint);
}

void AddMusicPanel::typeChosen(int index)
{
    // Ignores an index outside the type table, including -1, so the pattern is never read out of
    // range.
    if (index < 0 || index >= int(MusicTypes::fileTypes().size()))
        return;
    pattern_ = QString::fromLatin1(MusicTypes::fileTypes()[index].pattern);
    refillFiles();
}

void AddMusicPanel::refillFiles()
{
    // Cleared first, so a folder that cannot be read, which gives no names, leaves the list empty
    // rather than showing the previous folder's files.
    lstFiles_->clear();
    const QString folder = dir1_->path();
    // Name filters compare without regard to case unless told otherwise.
    const QStringList names =
        QDir(folder).entryList(QStringList{pattern_}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    // Each entry carries its folder, so a selected row still names its file after the folder list
    // has moved elsewhere.
    for (const QString &name : names)
        lstFiles_->addItem(listEntry(folder, name));
}

void AddMusicPanel::add()
{
    QStringList accepted;
    QStringList refused;
    const QStringList selected = lstFiles_->selectedEntries();
    for (const QString &path : selected)
        (ListFile::canStore(path) ? accepted : refused) << path;
    j_.playlist->appendEntries(accepted);
    // Runs after the append, so the files just added are included in the duplicate check.
    j_.playlist->removeDuplicates();
    // The panel hides before any warning, so the message never appears on top of it.
    frame_->hide();
    // When every selected file was accepted, no message is shown at all.
    if (!refused.isEmpty())
        j_.dialogs->message(QStringLiteral("These files cannot be kept in a playlist and were not added:\n")
                                + LeftOutMessage::lines(refused),
                            QStringLiteral("Error"), Dialogs::Icon::Warning);
}
