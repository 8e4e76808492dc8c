/*
 * Tests the search controller against a temporary folder that stands in for a drive. A fake view,
 * host and drive list take the place of the real panel, player and mounted drives. Each test
 * builds a Search, writes files onto the drive (some carrying a 128-byte tag block) and runs a
 * search to completion. It then checks the results model, the status text and colour, the found
 * list written to Registry1.dat in a second temporary folder, and any dialogs shown. The sorting
 * tests click columns on the model directly, and the colour test measures the status colours
 * against the WCAG contrast minimum.
 */
#include "jukebox/fakeplayer.h"
#include "platform/drives.h"
#include "scripteddialogs.h"
#include "search/searchcontroller.h"
#include "search/searchhost.h"
#include "search/searchview.h"
#include "testplatform.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

// Keeps whatever the controller sets so tests can read it back; setSearching also logs each call
// in order.
class FakeView : public SearchView
{
public:
    QString drive;
    QString type = QStringLiteral("mp3");
    QString statusText;
    QColor statusColor = Qt::yellow;
    bool searching = false;
    QList<bool> searchingChanges;
    int selected = -1;

    QString chosenDrive() const override { return drive; }
    QString fileType() const override { return type; }
    void setSearching(bool on) override
    {
        searching = on;
        searchingChanges << on;
    }
    QString status() const override { return statusText; }
    void setStatus(const QString &text) override { statusText = text; }
    void setStatusColor(const QColor &color) override { statusColor = color; }
    int selectedRow() const override { return selected; }
    void showStopButton() override {}
    void hidePanel() override {}
    void showSortIndicator(int, Qt::SortOrder) override {}
};

// Counts stopJukebox calls; setJukeboxFile and jukeboxFile round-trip through title, and dialogs
// go to the scripted set.
class FakeHost : public SearchHost
{
public:
    int stops = 0;
    FakePlayer second;
    ScriptedDialogs scripted;
    QString title;

    void stopJukebox() override { ++stops; }
    void handOverToSecondPlayer() override {}
    void pauseJukebox() override {}
    void startJukebox(const QString &) override {}
    void closeCdDevice() override {}
    MediaPlayer &secondPlayer() override { return second; }
    void matchJukeboxLoudness() override {}
    void restoreSecondPlayerVolume() override {}
    QString selectedPlaylistEntry() const override { return {}; }
    void setJukeboxFile(const QString &path) override { title = path; }
    QString jukeboxFile() const override { return title; }
    void addToPlaylist(const QStringList &) override {}
    bool reconnectDevices() override { return true; }
    Dialogs &dialogs() override { return scripted; }
};

// The drive list is whatever the test puts in list; clearing it stands for an unmounted drive.
class FakeDrives : public Drives
{
public:
    QList<DriveVolume> list;
    QList<DriveVolume> volumes() const override { return list; }
};

// Creates any missing parent folders first. On a failed open, the QVERIFY2 returns only from this
// helper, failing the test.
void touch(const QString &path, const QByteArray &bytes = {})
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
    f.write(bytes);
}

// 3 + 30 + 30 + 65 = 128 bytes, laid out as an ID3v1 tag: title and artist padded with zeros, and
// album, year, comment and genre left zero.
QByteArray tagBlock(const QByteArray &title, const QByteArray &artist)
{
    return QByteArray("TAG") + title.leftJustified(30, '\0') + artist.leftJustified(30, '\0') + QByteArray(65, '\0');
}

// WCAG's relative luminance and contrast ratio.
double luminance(const QColor &c)
{
    // Turns an sRGB channel into linear light; black gives 0 and white gives 1.
    const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

// Always 1 or more, whichever colour is lighter: white on black gives (1 + 0.05) / (0 + 0.05) =
// 21.
double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A drive (a temporary folder that the drive list holds) and a search controller on it.
struct Search
{
    // Makes the temporary folder the only listed drive and the one the view has chosen.
    Search()
    {
        drives.list << DriveVolume{drive.path(), QString()};
        view.drive = drive.path();
    }
    // Returns what waitFor returns, so a search that never finishes makes the caller's QVERIFY
    // fail instead of hanging.
    bool run()
    {
        controller.search();
        return waitFor([this] { return !controller.running(); });
    }
    QStringList column(int c)
    {
        QStringList out;
        for (int r = 0; r < controller.model().rowCount(); ++r)
            out << controller.model().text(r, c);
        return out;
    }
    QString listPath() const { return state.filePath(QStringLiteral("Registry1.dat")); }
    // A missing file reads as "(none)", which no written list matches, so a lost file fails
    // visibly instead of looking empty.
    QByteArray list() const
    {
        QFile f(listPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    QTemporaryDir drive;
    QTemporaryDir state;
    FakeView view;
    FakeHost host;
    FakeDrives drives;
    // Declared after state, and members are built in declaration order, so state's path is ready
    // when the controller is given its list file.
    SearchController controller{view, host, drives, state.filePath(QStringLiteral("Registry1.dat"))};
};

} // namespace

class SearchControllerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Texts sort in the user's language; the test's is English whatever the machine's.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void statusColoursReadOnThePanel_data();
    void statusColoursReadOnThePanel();
    void searchFillsRowsStatusAndFoundList();
    void nothingFoundKeepsTheLastFoundList();
    void emptyDrive_data();
    void emptyDrive();
    void moreFilesThanASixteenBitCount();
    void columnClicksFlipOneOrder();
    void sizesSortByBytes();
    void sortStateSurvivesANewSearch();
};

void SearchControllerTest::statusColoursReadOnThePanel_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("blue"); // else red
    QTest::newRow("found") << SearchController::kFoundColor << true;
    QTest::newRow("nothing found") << SearchController::kNothingColor << false;
}

// Each status colour needs at least 4.5:1 against the label's black and the panel's fill, and its
// named channel must outweigh the other two.
void SearchControllerTest::statusColoursReadOnThePanel()
{
    QFETCH(QColor, colour);
    QFETCH(bool, blue);
    // The status label's black and the panel's fill around it.
    for (const QColor &background : {QColor(Qt::black), QColor(0x0c, 0x0c, 0x0e)})
        QVERIFY2(contrast(colour, background) >= 4.5, qPrintable(QString::number(contrast(colour, background))));
    const int main = blue ? colour.blue() : colour.red();
    QVERIFY(main > colour.green() && main > (blue ? colour.red() : colour.blue()));
}

void SearchControllerTest::searchFillsRowsStatusAndFoundList()
{
    Search s;
    touch(s.drive.filePath("A/x.mp3"));
    touch(s.drive.filePath("A/B/y.mp3"));
    touch(s.drive.filePath("z.mp3"));
    QSignalSpy finished(&s.controller, &SearchController::finished);
    s.controller.search();
    QVERIFY(s.view.searching);
    // The search stops the jukebox before walking; a second search during the walk is ignored and
    // does not stop it again.
    QCOMPARE(s.host.stops, 1);
    s.controller.search(); // while the first walk runs: ignored
    QCOMPARE(s.host.stops, 1);
    QVERIFY(waitFor([&] { return !s.controller.running(); }));

    QCOMPARE(finished.count(), 1);
    // The searching flag goes on once and off once.
    QCOMPARE(s.view.searchingChanges, (QList<bool>{true, false}));
    // Rows come out in the order y, x, z, and the found list file holds that same order, one path
    // per line.
    QCOMPARE(s.column(SearchResultsModel::Filename), (QStringList{"y.mp3", "x.mp3", "z.mp3"}));
    QCOMPARE(s.column(SearchResultsModel::Artist), (QStringList{"Unknown", "Unknown", "Unknown"}));
    QCOMPARE(s.view.statusText, QStringLiteral("Search complete. 3 file(s) Found"));
    QCOMPARE(s.view.statusColor, SearchController::kFoundColor);
    const QString root = s.drive.path();
    QCOMPARE(s.list(), (root + "/A/B/y.mp3\n" + root + "/A/x.mp3\n" + root + "/z.mp3\n").toUtf8());
    QVERIFY(s.host.scripted.messages.isEmpty());
}

// A search that finds nothing empties the model but leaves the earlier found list file unchanged.
void SearchControllerTest::nothingFoundKeepsTheLastFoundList()
{
    Search s;
    touch(s.drive.filePath("a.mp3"));
    QVERIFY(s.run());
    const QByteArray written = s.list();
    QCOMPARE(written, (s.drive.filePath("a.mp3") + "\n").toUtf8());

    s.view.type = QStringLiteral("flac");
    QVERIFY(s.run());
    QCOMPARE(s.controller.model().rowCount(), 0);
    QCOMPARE(s.view.statusText, QStringLiteral("Search complete. No file(s) Found"));
    QCOMPARE(s.view.statusColor, SearchController::kNothingColor);
    QCOMPARE(s.list(), written);
    QCOMPARE(s.view.searchingChanges.last(), false);
}

void SearchControllerTest::emptyDrive_data()
{
    QTest::addColumn<bool>("removed");  // the drive's folder is gone
    QTest::addColumn<bool>("unlisted"); // no longer among the mounted drives
    QTest::newRow("root vanished") << true << false;
    QTest::newRow("unmounted, its folder left behind") << false << true;
}

// A vanished folder and an unlisted drive end alike: no rows, the "Drive is Empty !" status, and
// one critical dialog.
void SearchControllerTest::emptyDrive()
{
    QFETCH(bool, removed);
    QFETCH(bool, unlisted);
    Search s;
    touch(s.drive.filePath("a.mp3"));
    QVERIFY(s.run());
    QCOMPARE(s.controller.model().rowCount(), 1);
    if (removed)
        QVERIFY(s.drive.remove());
    if (unlisted)
        s.drives.list.clear();

    QVERIFY(s.run());
    QCOMPARE(s.controller.model().rowCount(), 0);
    QCOMPARE(s.view.statusText, QStringLiteral("Drive is Empty !"));
    QCOMPARE(s.view.statusColor, SearchController::kNothingColor);
    QCOMPARE(s.host.scripted.messages.size(), 1);
    const ScriptedDialogs::Shown shown = s.host.scripted.messages.first();
    QCOMPARE(shown.text, QStringLiteral("Drive is Empty"));
    QCOMPARE(shown.title, QStringLiteral("Drive Empty !"));
    QCOMPARE(shown.icon, Dialogs::Icon::Critical);
    QVERIFY(!s.view.searching);
}

// 32800 is above 32767, the largest signed 16-bit count; the files are spread over 8 folders of
// 4100 each.
void SearchControllerTest::moreFilesThanASixteenBitCount()
{
    Search s;
    constexpr int kFiles = 32800;
    for (int folder = 0; folder < 8; ++folder) {
        const QString dir = s.drive.filePath(QStringLiteral("f%1").arg(folder));
        QDir().mkpath(dir);
        for (int i = folder; i < kFiles; i += 8)
            touch(dir + QStringLiteral("/%1.mp3").arg(i));
    }
    QVERIFY(s.run());
    QCOMPARE(s.controller.model().rowCount(), kFiles);
    QCOMPARE(s.controller.foundCount(), qint64(kFiles));
    QCOMPARE(s.view.statusText, QStringLiteral("Search complete. 32800 file(s) Found"));
    QCOMPARE(s.list().count('\n'), kFiles);
}

// All columns share one sort order, and every click flips it: Artist descending, Artist ascending,
// then Title descending and Filename ascending. Text sorts ignore case, so "abba" comes first.
void SearchControllerTest::columnClicksFlipOneOrder()
{
    Search s;
    touch(s.drive.filePath("1.mp3"), tagBlock("Beta", "Cher"));
    touch(s.drive.filePath("2.mp3"), tagBlock("alpha", "abba"));
    touch(s.drive.filePath("3.mp3"), tagBlock("Gamma", "Bj\xf6rk"));
    QVERIFY(s.run());
    SearchResultsModel &m = s.controller.model();
    QVERIFY(!m.sorted());

    struct Click
    {
        int column;
        Qt::SortOrder order;
        QStringList texts; // of the clicked column
    };
    const Click clicks[] = {
        {SearchResultsModel::Artist, Qt::DescendingOrder, {"Cher", "Björk", "abba"}},
        {SearchResultsModel::Artist, Qt::AscendingOrder, {"abba", "Björk", "Cher"}},
        {SearchResultsModel::Title, Qt::DescendingOrder, {"Gamma", "Beta", "alpha"}},
        {SearchResultsModel::Filename, Qt::AscendingOrder, {"1.mp3", "2.mp3", "3.mp3"}},
    };
    for (const Click &click : clicks) {
        m.clickColumn(click.column);
        QVERIFY(m.sorted());
        QCOMPARE(m.sortColumn(), click.column);
        QCOMPARE(m.sortOrder(), click.order);
        QCOMPARE(s.column(click.column), click.texts);
    }
}

// Sizes sort by bytes, not by their text, where "10.50 MB" would come before "2.00 MB". The Artist
// click takes the shared order to descending, so the first FileSize click gives ascending.
void SearchControllerTest::sizesSortByBytes()
{
    Search s;
    touch(s.drive.filePath("ten.mp3"), QByteArray(11010048, 'x')); // 10.50 MB
    touch(s.drive.filePath("two.mp3"), QByteArray(2097152, 'x'));  // 2.00 MB
    touch(s.drive.filePath("half.mp3"), QByteArray(524288, 'x'));  // 0.50 MB
    QVERIFY(s.run());
    SearchResultsModel &m = s.controller.model();
    m.clickColumn(SearchResultsModel::Artist); // descending
    m.clickColumn(SearchResultsModel::FileSize); // ascending
    QCOMPARE(s.column(SearchResultsModel::Filename), (QStringList{"half.mp3", "two.mp3", "ten.mp3"}));
    m.clickColumn(SearchResultsModel::FileSize);
    QCOMPARE(s.column(SearchResultsModel::Filename), (QStringList{"ten.mp3", "two.mp3", "half.mp3"}));
}

// A new search keeps the column and order already chosen and sorts the new rows by them.
void SearchControllerTest::sortStateSurvivesANewSearch()
{
    Search s;
    touch(s.drive.filePath("b.mp3"));
    touch(s.drive.filePath("c.mp3"));
    QVERIFY(s.run());
    s.controller.model().clickColumn(SearchResultsModel::Filename); // descending
    touch(s.drive.filePath("a.mp3"));
    touch(s.drive.filePath("d.mp3"));
    QVERIFY(s.run());
    const SearchResultsModel &m = s.controller.model();
    QVERIFY(m.sorted());
    QCOMPARE(m.sortColumn(), int(SearchResultsModel::Filename));
    QCOMPARE(m.sortOrder(), Qt::DescendingOrder);
    QCOMPARE(s.column(SearchResultsModel::Filename), (QStringList{"d.mp3", "c.mp3", "b.mp3", "a.mp3"}));
}

QTEST_MAIN(SearchControllerTest)
#include "searchcontrollertest.moc"
