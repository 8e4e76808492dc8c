/*
 * Tests the jukebox's add-music panel. The pure helpers AddMusicPanel::listEntry and
 * MountedDrives::select are checked against data rows. The other tests build a whole Form1 through
 * Window, on a TestPlatform whose drives are replaced by a fixed list, and open the panel. They
 * then work its drive combo, folder list, type combo and file list with simulated keys and mouse
 * clicks on widgets found by object name. MusicDrive supplies a temporary root with mixed-case
 * extensions. Outcomes are read from the file list's texts, the playlist's entries and the dialog
 * messages the test platform records.
 */
#include "app/form1.h"
#include "jukebox/addmusicpanel.h"
#include "jukebox/drivelist.h"
#include "jukebox/folderlist.h"
#include "jukebox/musicfilelist.h"
#include "jukebox/playlistbox.h"
#include "platform/mounteddrives.h"
#include "support/namedwidgets.h"
#include "testplatform.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// Returns a fixed volume list in place of the system's drives; the list is filled before the
// window is built.
class FakeDrives : public Drives
{
public:
    QList<DriveVolume> list;
    QList<DriveVolume> volumes() const override { return list; }
};

// A main window whose drive list holds `volumes`, started and shown, with the add-music
// panel opened by "ADD".
struct Window
{
    explicit Window(const QList<DriveVolume> &volumes)
    {
        auto drives = std::make_unique<FakeDrives>();
        drives->list = volumes;
        // take hands the platform over for Form1 to own; tp stays a member, so tests can still
        // read tp.dialogs afterwards.
        Platform platform = tp.take();
        platform.drives = std::move(drives);
        form = std::make_unique<Form1>(std::move(platform));
        form->startUp();
        form->show();
        // Every test therefore starts with the panel open; Frame5's visibility is how the tests
        // see whether it is shown.
        click("Command25");
    }

    // Looks a widget up by object name under the form; T defaults to QWidget for checks that need
    // only visibility.
    template <class T = QWidget>
    T *find(const char *name) const { return NamedWidgets::find<T>(form.get(), QString::fromLatin1(name)); }
    void click(const char *name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }

    FolderList *dir1() const { return find<FolderList>("Dir1"); }
    MusicFileList *files() const { return find<MusicFileList>("lstFiles"); }
    PlaylistBox *playlist() const { return find<PlaylistBox>("Playlist"); }
    // The item texts in display order; the tests compare them to full paths.
    QStringList listed() const
    {
        QStringList out;
        for (int i = 0; i < files()->count(); ++i)
            out << files()->item(i)->text();
        return out;
    }

    // Drop-down lists are worked from the keyboard, as a user may: Home, then Down.
    void choose(const char *combo, int index) const
    {
        auto *box = find<QComboBox>(combo);
        // Home makes the count absolute: from any current index, including -1 when nothing is
        // chosen, Home lands on 0 and each Down adds one, so index 5 is Home then five Downs.
        QTest::keyClick(box, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            QTest::keyClick(box, Qt::Key_Down);
        // Confirms the keys reached the box and that the list was long enough for the index.
        QCOMPARE(box->currentIndex(), index);
    }
    void openFolder(const QString &path) const
    {
        // A negative row means the path is not listed; the failure message names it.
        const int row = dir1()->rowOf(path);
        QVERIFY2(row >= 0, qPrintable(path));
        QListWidgetItem *item = dir1()->item(row);
        // Scrolling first puts the item's rectangle, and so the click point at its centre, inside
        // the viewport.
        dir1()->scrollToItem(item);
        // A double click: a click, then the second press that the system reports as a double click.
        const QPoint at = dir1()->visualItemRect(item).center();
        QTest::mouseClick(dir1()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(dir1()->viewport(), Qt::LeftButton, {}, at);
    }
    void clickFile(int row, Qt::KeyboardModifiers modifiers = {}) const
    {
        QListWidgetItem *item = files()->item(row);
        files()->scrollToItem(item);
        // Modifiers give the usual list selection: Ctrl toggles one row, Shift extends a range
        // from the last click.
        QTest::mouseClick(files()->viewport(), Qt::LeftButton, modifiers, files()->visualItemRect(item).center());
    }

    // Declared before form, so it is built before form and destroyed after it.
    TestPlatform tp;
    std::unique_ptr<Form1> form;
};

void touch(const QString &path)
{
    QFile f(path);
    // QVERIFY2 returns from touch alone, so a failure here is recorded and the calling test goes
    // on; the file is created empty and closed when f goes out of scope.
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
}

// A drive's root with a.mp3, b.WAV, C.wav, notes.txt and a folder "Albums" holding
// x.mp3 and Y.MP3.
struct MusicDrive
{
    // The mixed-case extensions let tests show that the type filters ignore case; notes.txt
    // matches neither the mp3 nor the wav type.
    MusicDrive()
    {
        for (const char *name : {"a.mp3", "b.WAV", "C.wav", "notes.txt"})
            touch(root.filePath(QString::fromLatin1(name)));
        QDir(root.path()).mkdir(QStringLiteral("Albums"));
        for (const char *name : {"x.mp3", "Y.MP3"})
            touch(root.filePath(QStringLiteral("Albums/") + QString::fromLatin1(name)));
    }
    // With no name, gives the root itself.
    QString path(const QString &name = {}) const { return name.isEmpty() ? root.path() : root.filePath(name); }
    QTemporaryDir root;
};

} // namespace

// QTest data columns need these list types known to the meta-type system.
Q_DECLARE_METATYPE(QList<MountedDrives::Mount>)
Q_DECLARE_METATYPE(QList<DriveVolume>)

class AddMusicTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void listEntry_data();
    void listEntry();
    void mountTableSelection_data();
    void mountTableSelection();
    void panelStartsEmptyAtTheCurrentFolder();
    void listsFollowDriveFolderAndType();
    void unreadableDriveLeavesTheListsAsTheyWere();
    void longEntriesScrollSidewaysOncePressed();
    void addAppendsTheSelectionWithoutDuplicates();
    void addRefusesPathsAPlaylistCannotKeep();
};

// The entry is the folder and the name joined by one slash, even at the root, which already ends
// in one: "/" and "a.mp3" give "/a.mp3", not "//a.mp3".
void AddMusicTest::listEntry_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("entry");
    QTest::newRow("root") << "/" << "/a.mp3";
    QTest::newRow("short folder under the root") << "/ab" << "/ab/a.mp3";
    QTest::newRow("mounted drive") << "/media/usb" << "/media/usb/a.mp3";
}

void AddMusicTest::listEntry()
{
    QFETCH(QString, folder);
    QFETCH(QString, entry);
    QCOMPARE(AddMusicPanel::listEntry(folder, QStringLiteral("a.mp3")), entry);
}

void AddMusicTest::mountTableSelection_data()
{
    using Mount = MountedDrives::Mount;
    QTest::addColumn<QList<Mount>>("mounts");
    QTest::addColumn<QList<DriveVolume>>("drives");
    // Pseudo and system file systems (proc, sysfs, tmpfs, squashfs, the gvfs fuse mount) are
    // dropped, and what remains comes out sorted by path: /home before /media/ann/STICK though
    // mounted after it.
    QTest::newRow("desktop") << QList<Mount>{{"/proc", "proc", "", true},
                                             {"/", "ext4", "system", true},
                                             {"/sys", "sysfs", "", true},
                                             {"/dev/shm", "tmpfs", "", true},
                                             {"/snap/core/1", "squashfs", "", true},
                                             {"/media/ann/STICK", "vfat", "STICK", true},
                                             {"/home", "ext4", "", true},
                                             {"/run/user/1000/gvfs", "fuse.gvfsd-fuse", "", true},
                                             {"/mnt/nas", "nfs4", "", true}}
                             << QList<DriveVolume>{{"/", "system"}, {"/home", ""}, {"/media/ann/STICK", "STICK"},
                                                   {"/mnt/nas", ""}};
    // In a container the root is an overlay, and single files are bind-mounted over it.
    QTest::newRow("container") << QList<Mount>{{"/", "overlay", "", true},
                                               {"/etc/hosts", "ext4", "", false},
                                               {"/data", "ext4", "old", true},
                                               {"/data", "ext4", "new", true}}
                               << QList<DriveVolume>{{"/", ""}, {"/data", "new"}};
}

void AddMusicTest::mountTableSelection()
{
    QFETCH(QList<MountedDrives::Mount>, mounts);
    QFETCH(QList<DriveVolume>, drives);
    QCOMPARE(MountedDrives::select(mounts), drives);
}

void AddMusicTest::panelStartsEmptyAtTheCurrentFolder()
{
    MusicDrive drive;
    const QString start = QDir::currentPath();
    Window w({{drive.path(), QStringLiteral("MUSIC")}, {QStringLiteral("/"), QString()}});
    QVERIFY(w.find("Frame5")->isVisible());
    auto *drives = w.find<DriveList>("Drive1");
    // A labelled drive shows the label in brackets after two spaces; an unlabelled one shows its
    // path alone.
    QCOMPARE(drives->itemText(0), drive.path() + QStringLiteral("  [MUSIC]"));
    QCOMPARE(drives->itemText(1), QStringLiteral("/"));
    QCOMPARE(w.dir1()->path(), start);
    QCOMPARE(w.find<QComboBox>("Combo2")->currentIndex(), -1);
    // Combo2 offers 15 types with none chosen, and no files are listed before a drive is chosen.
    QCOMPARE(w.find<QComboBox>("Combo2")->count(), 15);
    QCOMPARE(w.files()->count(), 0);

    w.click("Command37");
    QVERIFY(!w.find("Frame5")->isVisible());
}

void AddMusicTest::listsFollowDriveFolderAndType()
{
    MusicDrive drive;
    Window w({{drive.path(), QString()}});

    // Choosing the drive opens its root, which lists the default type, mp3.
    w.choose("Drive1", 0);
    QCOMPARE(w.dir1()->path(), drive.path());
    QCOMPARE(w.dir1()->toolTip(), drive.path());
    QCOMPARE(w.listed(), QStringList{drive.path("a.mp3")});

    // A folder: its path, "/" and the name; the pattern ignores case, the order is by name.
    w.openFolder(drive.path("Albums"));
    QCOMPARE(w.dir1()->path(), drive.path("Albums"));
    QCOMPARE(w.listed(), (QStringList{drive.path("Albums/x.mp3"), drive.path("Albums/Y.MP3")}));

    // The same drive picked again from the list keeps the folder.
    Q_EMIT w.find<QComboBox>("Drive1")->activated(0);
    QCOMPARE(w.dir1()->path(), drive.path("Albums"));
    QCOMPARE(w.listed(), (QStringList{drive.path("Albums/x.mp3"), drive.path("Albums/Y.MP3")}));

    // "wav" in the folder holding a.mp3, b.WAV and C.wav.
    w.choose("Combo2", 5);
    QCOMPARE(w.listed(), QStringList{});
    w.openFolder(drive.path());
    QCOMPARE(w.listed(), (QStringList{drive.path("b.WAV"), drive.path("C.wav")}));
}

void AddMusicTest::unreadableDriveLeavesTheListsAsTheyWere()
{
    MusicDrive drive;
    const QString gone = drive.path("not-mounted");
    // The second volume's path is never created, so it cannot be read; choosing it moves the combo
    // but leaves the folder, the files and the dialogs untouched.
    Window w({{drive.path(), QString()}, {gone, QStringLiteral("EMPTY")}});
    w.choose("Drive1", 0);
    w.openFolder(drive.path("Albums"));
    const QStringList before = w.listed();
    QCOMPARE(before.size(), 2);

    QTest::keyClick(w.find<QComboBox>("Drive1"), Qt::Key_Down);
    QCOMPARE(w.find<QComboBox>("Drive1")->currentIndex(), 1);
    QCOMPARE(w.dir1()->path(), drive.path("Albums"));
    QCOMPARE(w.listed(), before);
    QVERIFY(w.tp.dialogs->messages.isEmpty());
}

void AddMusicTest::longEntriesScrollSidewaysOncePressed()
{
    QTemporaryDir root;
    const QString name = QString(200, u'x') + QStringLiteral(".mp3");
    touch(root.filePath(name));
    touch(root.filePath(QStringLiteral("short.mp3")));
    Window w({{root.path(), QString()}});
    w.choose("Drive1", 0);
    QScrollBar *bar = w.files()->horizontalScrollBar();
    QVERIFY(!bar->isVisible()); // nothing measured yet

    w.clickFile(0); // "short.mp3" sorts first
    QCOMPARE(w.files()->toolTip(), root.filePath(QStringLiteral("short.mp3")));
    // The extent is the text width of the longest full path plus one scroll bar's width.
    const int widest = QFontMetrics(w.files()->font()).horizontalAdvance(root.filePath(name))
                       + w.files()->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, w.files());
    QCOMPARE(w.files()->horizontalExtent(), widest);
    QVERIFY(bar->isVisible());
    // The range is the extent beyond what the viewport shows: an extent of 1500 and a 300-wide
    // viewport give a maximum of 1200.
    QCOMPARE(bar->maximum(), widest - w.files()->viewport()->width());
}

void AddMusicTest::addAppendsTheSelectionWithoutDuplicates()
{
    MusicDrive drive;
    Window w({{drive.path(), QString()}});
    w.choose("Drive1", 0);
    w.choose("Combo2", 5);
    w.playlist()->appendEntries({"/m/first.mp3", drive.path("C.wav"), "/m/last.mp3"});

    w.clickFile(0);
    w.clickFile(1, Qt::ControlModifier);
    QCOMPARE(w.files()->selectedEntries(), (QStringList{drive.path("b.WAV"), drive.path("C.wav")}));
    w.click("cmdAdd");
    // C.wav is already in the playlist, so only b.WAV is appended, at the end; Add also hides the
    // panel.
    QCOMPARE(w.playlist()->entries(),
             (QStringList{"/m/first.mp3", drive.path("C.wav"), "/m/last.mp3", drive.path("b.WAV")}));
    QVERIFY(!w.find("Frame5")->isVisible());

    // The panel keeps its lists and selection; with nothing selected "Add" only removes
    // duplicates.
    w.click("Command25");
    QCOMPARE(w.files()->selectedEntries().size(), 2);
    w.clickFile(0, Qt::ControlModifier);
    w.clickFile(1, Qt::ControlModifier);
    QVERIFY(w.files()->selectedEntries().isEmpty());
    // After Add, the second exact copy of /m/first.mp3 is gone and /m/First.mp3 stays, so
    // duplicates are matched with case and the first copy keeps its place.
    w.playlist()->appendEntries({"/m/first.mp3", "/m/First.mp3"});
    w.click("cmdAdd");
    QCOMPARE(w.playlist()->entries(),
             (QStringList{"/m/first.mp3", drive.path("C.wav"), "/m/last.mp3", drive.path("b.WAV"), "/m/First.mp3"}));
    QVERIFY(!w.find("Frame5")->isVisible());
    QVERIFY(w.tp.dialogs->messages.isEmpty());
}

void AddMusicTest::addRefusesPathsAPlaylistCannotKeep()
{
    MusicDrive drive;
    touch(drive.path(QStringLiteral("say \"hi\", there.mp3"))); // a quote and a comma: no form holds it
    touch(drive.path(QStringLiteral("say \"hi\".mp3")));        // a quote alone can stand unquoted
    Window w({{drive.path(), QString()}});
    w.choose("Drive1", 0);
    QCOMPARE(w.files()->count(), 3);

    w.clickFile(0);
    // Shift from row 0 to row 2 selects all three files; the two accepted ones are added, and the
    // panel still closes after the refusal.
    w.clickFile(2, Qt::ShiftModifier);
    w.click("cmdAdd");
    QCOMPARE(w.playlist()->entries(), (QStringList{drive.path("a.mp3"), drive.path("say \"hi\".mp3")}));
    // The warning names each refused path after a line break; the order of the message's title and
    // icon is fixed by the platform's recorded Dialogs entry.
    QCOMPARE(w.tp.dialogs->texts(),
             QStringList{"These files cannot be kept in a playlist and were not added:\n"
                         + drive.path("say \"hi\", there.mp3")});
    QCOMPARE(w.tp.dialogs->messages.first().title, QStringLiteral("Error"));
    QCOMPARE(w.tp.dialogs->messages.first().icon, Dialogs::Icon::Warning);
    QVERIFY(!w.find("Frame5")->isVisible());
}

QTEST_MAIN(AddMusicTest)
#include "addmusictest.moc"
