/*
 * Drives the main window through the search panel with a fake drive list and the test platform.
 * The Window fixture writes a registry naming one jukebox track, fills a temporary drive with two
 * tones, swaps FakeDrives into the platform before Form1 is built, starts the window and opens the
 * panel. Its helpers look widgets up by object name on every call, run a search and wait for the
 * controller to stop, find rows by text and click cells or header sections. Each slot builds its
 * own Window, so no state passes between tests. Timer-driven behaviour only moves when a test
 * advances the platform's timers by hand.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/playlistbox.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "platform/filenames.h"
#include "search/searchcontroller.h"
#include "search/searchresultsmodel.h"
#include "search/searchpanel.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <cstdio>
#include <unistd.h>

namespace {

// Stands in for the platform's drive list: volumes() returns whatever the test put into list, here
// one temporary folder labelled STICK.
class FakeDrives : public Drives
{
public:
    // Filled by the fixture before the platform is moved into Form1.
    QList<DriveVolume> list;
    QList<DriveVolume> volumes() const override { return list; }
};

// The main window, started with one track playing on the jukebox, its drive list holding a
// drive with two short tones (b.wav, a.wav in A/) and the search panel open.
struct Window
{
    Window()
    {
        // The registry holds one quoted, CRLF-terminated path, so the jukebox has exactly one
        // track at start-up.
        QVERIFY(TestMedia::writeWav(tp.path(QStringLiteral("jukebox.wav")), 30));
        QFile registry(tp.path(QStringLiteral("Registry.dat")));
        QVERIFY(registry.open(QIODevice::WriteOnly));
        registry.write("\"" + tp.path(QStringLiteral("jukebox.wav")).toUtf8() + "\"\r\n");
        registry.close();
        // a.wav goes in sub-folder A and b.wav in the root; the walk lists sub-folder files before
        // root files, which is why a.wav is row 0 in the first test.
        QDir(drive.path()).mkdir(QStringLiteral("A"));
        QVERIFY(TestMedia::writeWav(drive.filePath(QStringLiteral("A/a.wav")), 20, 660));
        QVERIFY(TestMedia::writeWav(drive.filePath(QStringLiteral("b.wav")), 20, 550));

        auto drives = std::make_unique<FakeDrives>();
        drives->list << DriveVolume{drive.path(), QStringLiteral("STICK")};
        // drives can only be replaced here, after take() and before the platform is moved into
        // Form1.
        Platform platform = tp.take();
        platform.drives = std::move(drives);
        form = std::make_unique<Form1>(std::move(platform));
        QVERIFY(form->startUp());
        form->show();
        // Mouse clicks need a mapped window, so the fixture waits for exposure before clicking.
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        click("Command41");
        QVERIFY(panel()->isVisible());
    }

    // Every helper resolves its widget by object name on each call instead of caching pointers.
    template <class T = QWidget>
    T *find(const char *name) const { return NamedWidgets::find<T>(form.get(), QString::fromLatin1(name)); }
    void click(const char *name) const { QTest::mouseClick(find<QPushButton>(name), Qt::LeftButton); }
    SearchPanel *panel() const { return find<SearchPanel>("Frame7"); }
    QTreeView *list() const { return find<QTreeView>("LstV1"); }
    QString status() const { return find<QLabel>("Label26")->text(); }
    PlaylistBox *playlist() const { return find<PlaylistBox>("Playlist"); }
    // The test platform's effects player; found files are previewed on it, as the url and volume
    // checks in the tests show.
    MediaPlayer *second() const { return tp.effectsPlayer; }

    // Selects the drive in Drive2 by its item data (the path) and the type in Combo3 by its text,
    // then polls until the controller is no longer running. If a lookup misses,
    // setCurrentIndex(-1) leaves the combo with no selection.
    void searchFor(const char *type)
    {
        auto *look = find<QComboBox>("Drive2");
        look->setCurrentIndex(look->findData(drive.path()));
        auto *combo = find<QComboBox>("Combo3");
        combo->setCurrentIndex(combo->findText(QString::fromLatin1(type)));
        click("cmdsearch");
        QVERIFY(waitFor([this] { return !panel()->controller().running(); }));
    }
    // Scans column 0 by displayed text and returns -1 when no row matches; callers that are unsure
    // of the name check for row >= 0.
    int rowOf(const QString &name) const
    {
        for (int r = 0; r < list()->model()->rowCount(); ++r)
            if (list()->model()->index(r, 0).data().toString() == name)
                return r;
        return -1;
    }
    // A single click selects the row before the double-click at the same point. The row must lie
    // inside the viewport for visualRect to give a point that hits it.
    void doubleClickRow(int row) const
    {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
    void clickHeader(int column) const
    {
        QHeaderView *h = list()->header();
        // Aims at the middle of the section in the header viewport's coordinates;
        // sectionViewportPosition already accounts for scrolling and moved sections.
        const QPoint at(h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, at);
    }
    // Plays b.wav from the list and waits until the second player has moved.
    void playFoundFile()
    {
        // b.wav is chosen by name rather than by row, because its row depends on the current sort.
        searchFor("wav");
        doubleClickRow(rowOf(QStringLiteral("b.wav")));
        QVERIFY(waitFor([this] { return second()->currentPosition() > 0; }));
    }

    // Declared first, so it is destroyed last: members go in reverse order, so form is destroyed
    // before drive and tp.
    TestPlatform tp;
    // Removed along with its contents when the Window is destroyed.
    QTemporaryDir drive;
    std::unique_ptr<Form1> form;
};

} // namespace

class SearchPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once before every slot, so each Window formats its text under US English.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void searchShowsBusyThenListsTheDrive();
    void doubleClickPlaysOnTheSecondPlayer();
    void addTwiceKeepsThePathOnce();
    void stopGivesTheJukeboxItsFileBack();
    void exitWhilePlaying_data();
    void exitWhilePlaying();
    void headerClicksSortAndSurviveANewSearch();
    void latin1NameFromTheWalkToSoundAndFiles();
    void fileSizeFitsBesideTheScrollBar();
    void lookInStartsOnTheMusicFolder_data();
    void lookInStartsOnTheMusicFolder();
};

void SearchPanelTest::searchShowsBusyThenListsTheDrive()
{
    Window w;
    // The type combo starts on mp3, so the test has to switch it to wav.
    QCOMPARE(w.find<QComboBox>("Combo3")->currentText(), QStringLiteral("mp3"));
    auto *combo = w.find<QComboBox>("Combo3");
    combo->setCurrentIndex(combo->findText(QStringLiteral("wav")));
    w.click("cmdsearch");
    auto *button = w.find<QPushButton>("cmdsearch");
    // Checked right after the click, before the event loop spins, so the busy state is still
    // visible: caption, disabled button, wait cursor and stopped jukebox.
    QCOMPARE(button->text(), QStringLiteral("SEARCHING"));
    QVERIFY(!button->isEnabled());
    QVERIFY(QApplication::overrideCursor());
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QCOMPARE(w.tp.jukeboxPlayer->enabled(), false); // the jukebox is stopped for the walk
    QVERIFY(waitFor([&] { return !w.panel()->controller().running(); }));

    // Once the controller stops, every busy indicator is undone.
    QCOMPARE(button->text(), QStringLiteral("Search"));
    QVERIFY(button->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(w.status(), QStringLiteral("Search complete. 2 file(s) Found"));
    QCOMPARE(w.list()->model()->rowCount(), 2);
    QCOMPARE(w.list()->model()->index(0, 0).data().toString(), QStringLiteral("a.wav"));
    // Column 3 holds the folder with a trailing slash.
    QCOMPARE(w.list()->model()->index(0, 3).data().toString(), w.drive.path() + "/A/");
    // Registry1.dat receives one line per found file: two newlines for the two tones.
    QFile found(w.tp.path(QStringLiteral("Registry1.dat")));
    QVERIFY(found.open(QIODevice::ReadOnly));
    QCOMPARE(found.readAll().count('\n'), 2);

    // A screen reader reads the list's cells and the controls by their captions.
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.list());
    QVERIFY(table && table->tableInterface());
    QCOMPARE(table->tableInterface()->rowCount(), 2);
    QCOMPARE(table->tableInterface()->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("b.wav"));
    // Combo3 has exactly one label relation, and that label's name is its caption.
    const auto labels = QAccessible::queryAccessibleInterface(w.find("Combo3"))->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->text(QAccessible::Name), QStringLiteral("File Type:"));
    QCOMPARE(QAccessible::queryAccessibleInterface(w.find("cmdsearch"))->text(QAccessible::Name),
             QStringLiteral("Search"));
}

void SearchPanelTest::doubleClickPlaysOnTheSecondPlayer()
{
    Window w;
    // Waiting until the jukebox is really moving lets the later check tell paused from never
    // started.
    QVERIFY(waitFor([&] { return w.tp.jukeboxPlayer->currentPosition() > 0; }));
    w.playFoundFile();
    const QString path = w.drive.filePath(QStringLiteral("b.wav"));
    QCOMPARE(w.second()->url(), path);
    QCOMPARE(w.status(), path);
    QVERIFY(w.find<QLabel>("Label26")->styleSheet().contains(QStringLiteral("#ffff00")));
    QCOMPARE(w.tp.jukeboxPlayer->enabled(), false);
    QCOMPARE(w.tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);
    TimerTable &timers = w.form->timers();
    // The preview switches Timer11 and Timer16 off and leaves Timer21 and Timer23 running.
    QVERIFY(!timers.isEnabled(QStringLiteral("Timer11")) && !timers.isEnabled(QStringLiteral("Timer16")));
    QVERIFY(timers.isEnabled(QStringLiteral("Timer21")) && timers.isEnabled(QStringLiteral("Timer23")));
    // Command39 stays hidden until the timers are advanced.
    QVERIFY(!w.find("Command39")->isVisible());
    w.tp.timers->advance(300); // the ADD check, now that the found file plays
    QVERIFY(w.find("Command39")->isVisible());
    QCOMPARE(w.second()->volume(), w.tp.jukeboxPlayer->volume()); // as loud as the jukebox
}

void SearchPanelTest::addTwiceKeepsThePathOnce()
{
    Window w;
    w.playFoundFile();
    w.tp.timers->advance(300);
    const QString path = w.drive.filePath(QStringLiteral("b.wav"));
    // The second click adds nothing, so the playlist ends as the jukebox track plus the found
    // path.
    w.click("Command39");
    w.click("Command39");
    QCOMPARE(w.playlist()->entries(), (QStringList{w.tp.path(QStringLiteral("jukebox.wav")), path}));

    // After "STOP" the status is empty: the button, not yet hidden, adds nothing.
    w.list()->setCurrentIndex(w.list()->model()->index(w.rowOf(QStringLiteral("a.wav")), 0));
    w.click("Command43");
    QCOMPARE(w.status(), QString());
    QVERIFY(w.find("Command39")->isVisible());
    w.click("Command39");
    // The playlist keeps its two entries.
    QCOMPARE(w.playlist()->count(), 2);
    w.tp.timers->advance(300);
    // With the preview stopped, the next timer check hides the button.
    QVERIFY(!w.find("Command39")->isVisible());
}

void SearchPanelTest::stopGivesTheJukeboxItsFileBack()
{
    Window w;
    w.playFoundFile();
    // STOP must raise tray->added by exactly one.
    const int addedBefore = w.tp.tray->added;
    QCOMPARE(w.second()->volume(), 100);
    w.click("Command43");
    QCOMPARE(w.second()->volume(), 50); // its own again, for the effects
    QCOMPARE(w.second()->playState(), MediaPlayer::PlayState::Stopped);
    // Both the model's jukebox file and the jukebox player's url go back to the registry track.
    QCOMPARE(w.form->model().jukeboxFile(), w.tp.path(QStringLiteral("jukebox.wav")));
    QCOMPARE(w.tp.jukeboxPlayer->url(), w.tp.path(QStringLiteral("jukebox.wav")));
    QCOMPARE(w.tp.tray->added, addedBefore + 1);
    QCOMPARE(w.status(), QString());
    // Unlike Command40, STOP leaves the panel open.
    QVERIFY(w.panel()->isVisible());
}

void SearchPanelTest::exitWhilePlaying_data()
{
    QTest::addColumn<bool>("mixer");
    QTest::newRow("mixer opens") << true;
    QTest::newRow("mixer fails") << false;
}

void SearchPanelTest::exitWhilePlaying()
{
    QFETCH(bool, mixer);
    Window w;
    w.playFoundFile();
    // Mixer availability is set after the preview has started, so only the exit path sees it.
    w.tp.mixer->available = mixer;
    w.click("Command40");
    QCOMPARE(w.second()->playState(), MediaPlayer::PlayState::Stopped);
    QCOMPARE(w.status(), QString());
    // With a working mixer the panel closes; when the mixer fails it stays open and exactly one
    // dialog text is shown.
    QCOMPARE(w.panel()->isVisible(), !mixer);
    QCOMPARE(w.tp.dialogs->texts(), mixer ? QStringList() : QStringList{"Mixer can not open."});
    // The jukebox is not restarted.
    QCOMPARE(w.tp.jukeboxPlayer->enabled(), false);
    QVERIFY(w.tp.jukeboxPlayer->playState() != MediaPlayer::PlayState::Playing);
}

void SearchPanelTest::headerClicksSortAndSurviveANewSearch()
{
    Window w;
    w.searchFor("wav");
    // The first click on the name column sorts descending, so b.wav comes first.
    w.clickHeader(0);
    QCOMPARE(w.list()->model()->index(0, 0).data().toString(), QStringLiteral("b.wav"));
    QVERIFY(w.list()->header()->isSortIndicatorShown());
    QCOMPARE(w.list()->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Sorting does not resume the jukebox paused by the search.
    QCOMPARE(w.tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);

    QVERIFY(TestMedia::writeWav(w.drive.filePath(QStringLiteral("c.wav")), 1));
    // The new search keeps the descending name order: c.wav, b.wav, a.wav.
    w.searchFor("wav");
    QCOMPARE(w.list()->model()->index(0, 0).data().toString(), QStringLiteral("c.wav"));
    QCOMPARE(w.list()->model()->index(2, 0).data().toString(), QStringLiteral("a.wav"));
    w.clickHeader(4); // flips to ascending, by size: the one-second tone first
    QCOMPARE(w.list()->model()->index(0, 0).data().toString(), QStringLiteral("c.wav"));
    QCOMPARE(w.list()->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void SearchPanelTest::latin1NameFromTheWalkToSoundAndFiles()
{
    Window w;
    // The path is the drive folder's encoded bytes plus a name that is not valid UTF-8, so only
    // the raw bytes identify the file.
    const QByteArray bytes = QFile::encodeName(w.drive.path()) + "/caf\xE9 latin1.wav";
    QVERIFY(TestMedia::writeWav(w.drive.filePath(QStringLiteral("tone.wav")), 20, 880));
    // The file is renamed with rename() on raw bytes, so the name on disk holds exactly those
    // bytes.
    QVERIFY(::rename(QFile::encodeName(w.drive.filePath(QStringLiteral("tone.wav"))).constData(), bytes.constData()) == 0);
    w.searchFor("wav");
    // The list shows U+FFFD where the undecodable byte sits.
    const int row = w.rowOf(QStringLiteral("caf\uFFFD latin1.wav"));
    QVERIFY(row >= 0);

    w.doubleClickRow(row);
    QVERIFY(waitFor([&] { return w.second()->currentPosition() > 0; }));
    // Encoding the player's url gives back the exact on-disk bytes, which shows the real file was
    // opened.
    QCOMPARE(FileNames::encode(w.second()->url()), bytes);
    QCOMPARE(w.second()->playState(), MediaPlayer::PlayState::Playing);
    w.tp.timers->advance(300);
    w.click("Command39");
    QCOMPARE(FileNames::encode(w.playlist()->entries().last()), bytes);

    QFile found(w.tp.path(QStringLiteral("Registry1.dat")));
    QVERIFY(found.open(QIODevice::ReadOnly));
    // The found list stores the raw bytes as a line of its own.
    QVERIFY(found.readAll().split('\n').contains(bytes));
    w.form->shutDown(); // the playlist is written at exit
    QFile kept(w.tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    // Registry.dat keeps the same bytes, quoted.
    QVERIFY(kept.readAll().contains('"' + bytes + '"'));
    ::unlink(bytes.constData()); // a name the temporary folder's clean-up cannot spell
}

void SearchPanelTest::fileSizeFitsBesideTheScrollBar()
{
    Window w;
    QVERIFY(!w.list()->horizontalScrollBar()->isVisible()); // nothing listed, nothing to scroll
    QVERIFY(QDir(w.drive.path()).mkdir(QStringLiteral("many")));
    // Sixty short files named 00 to 59 make the list taller than its viewport.
    for (int i = 0; i < 60; ++i)
        QVERIFY(TestMedia::writeWav(w.drive.filePath(QStringLiteral("many/%1.wav").arg(i, 2, 10, QLatin1Char('0'))), 0.1));
    w.searchFor("wav");
    // The vertical scroll bar shows up asynchronously, so the test waits for it before measuring.
    QVERIFY(QTest::qWaitFor([&] { return w.list()->verticalScrollBar()->isVisible(); }));
    QVERIFY(!w.list()->horizontalScrollBar()->isVisible());
    const QHeaderView *header = w.list()->header();
    const int column = SearchResultsModel::FileSize;
    // The right edge of the size section, in viewport coordinates.
    const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
    // The widths of the first five sections are collected only for the failure message.
    QString sizes;
    for (int c = 0; c < 5; ++c)
        sizes += QString::number(header->sectionSize(c)) + u' ';
    // The viewport has already shrunk for the vertical scroll bar, so the size column must still
    // end inside it and need no horizontal scrolling.
    QVERIFY2(right <= w.list()->viewport()->width(),
             qPrintable(QStringLiteral("%1 > %2: %3").arg(right).arg(w.list()->viewport()->width()).arg(sizes)));
    const QFontMetrics metrics(w.list()->font());
    for (int r = 0; r < w.list()->model()->rowCount(); ++r) {
        const QString text = w.list()->model()->index(r, column).data().toString();
        // Every size text plus a 6-pixel margin must fit the section width.
        QVERIFY2(metrics.horizontalAdvance(text) + 6 <= header->sectionSize(column), qPrintable(text));
    }
}

void SearchPanelTest::lookInStartsOnTheMusicFolder_data()
{
    QTest::addColumn<bool>("music"); // the user has a music folder
    QTest::newRow("music folder") << true;
    QTest::newRow("none: the home folder's drive") << false;
}

void SearchPanelTest::lookInStartsOnTheMusicFolder()
{
    QFETCH(bool, music);
    QTemporaryDir home;
    // The old values are saved, then HOME and XDG_CONFIG_HOME are pointed at a temporary home, so
    // any lookup through these variables lands there; both are restored at the end.
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    // Only the first data row has a Music folder.
    if (music)
        QVERIFY(QDir(home.path()).mkdir(QStringLiteral("Music")));
    {
        Window w;
        auto *look = w.find<QComboBox>("Drive2");
        if (music) {
            // The panel starts on the Music folder and marks the choice as a folder, not a drive.
            QCOMPARE(w.panel()->chosenDrive(), home.filePath(QStringLiteral("Music")));
            QVERIFY(w.panel()->chosenIsFolder());
            // The file is written after the window is up, so the search over the folder finds
            // exactly this file.
            QVERIFY(TestMedia::writeWav(home.filePath(QStringLiteral("Music/mine.wav")), 0.5));
            auto *combo = w.find<QComboBox>("Combo3");
            combo->setCurrentIndex(combo->findText(QStringLiteral("wav")));
            w.click("cmdsearch");
            QVERIFY(waitFor([&] { return !w.panel()->controller().running(); }));
            QCOMPARE(w.list()->model()->rowCount(), 1);
            QCOMPARE(w.status(), QStringLiteral("Search complete. 1 file(s) Found"));
        } else {
            QCOMPARE(look->count(), 1); // the drives only
            QVERIFY(!w.panel()->chosenIsFolder());
        }
    }
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}

QTEST_MAIN(SearchPanelTest)
#include "searchpaneltest.moc"
