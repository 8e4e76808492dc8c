/*
 * Checks PlaylistBox on its own, without the main window: duplicate removal, selection upkeep, the
 * horizontal extent and scroll bar, row geometry and drawing, and accessibility. Duplicate removal
 * is checked against fixed rows and against removeDuplicatesByTheRule, a plain loop run on seeded
 * random lists. Extent checks compare horizontalExtent with the font's advance of the widest entry
 * plus the style's scroll-bar width. On 60000 entries the tests wait up to 20 s for the measuring
 * pass, which runs between events rather than inside the call.
 */
#include "jukebox/playlistbox.h"

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QStyledItemDelegate>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// The removal loop exactly as the playlist's rule states it, as the reference.
QStringList removeDuplicatesByTheRule(QStringList list)
{
    // n is the starting size and is not updated as entries go; the i < list.size() guard ends each
    // round once i has run past the shrunken list.
    const int n = int(list.size());
    for (int i = 0; i < n; ++i) {
        // Only entries after i are compared, so the first occurrence stays: {/a,/b,/a,/c} loses
        // index 2 at i = 0 and ends {/a,/b,/c}.
        int j = i + 1;
        while (i < list.size() && j < list.size()) {
            // QString == is case-sensitive, so /m/Song.mp3 and /m/song.mp3 both stay; j stays put
            // after a removal because the next entry has moved into place j.
            if (list[j] == list[i])
                list.removeAt(j);
            else
                ++j;
        }
    }
    return list;
}

} // namespace

class PlaylistBoxTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void removeDuplicates_data();
    void removeDuplicates();
    void removeDuplicatesMatchesTheRuleOnRandomLists();
    void selectionFollowsItsEntry();
    void horizentalExtent();
    void rowsFitTheFontAndShowControlCharactersOnOneLine();
    void aWideEntrySettlesTheScrollBar();
    void rowsAreReadableThroughAccessibility();
    void aWideEntryScrollsIntoViewWhole();
};

void PlaylistBoxTest::removeDuplicates_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("none") << QStringList{"/a", "/b"} << QStringList{"/a", "/b"};
    QTest::newRow("later repeats go") << QStringList{"/a", "/b", "/a", "/c", "/b", "/a"} << QStringList{"/a", "/b", "/c"};
    QTest::newRow("case counts") << QStringList{"/m/Song.mp3", "/m/song.mp3", "/m/Song.mp3"}
                                 << QStringList{"/m/Song.mp3", "/m/song.mp3"};
    // Empty strings are compared like any other entry, so only the first empty one stays.
    QTest::newRow("empty entries") << QStringList{"", "/a", ""} << QStringList{"", "/a"};
    QTest::newRow("all the same") << QStringList{"/x", "/x", "/x", "/x"} << QStringList{"/x"};
}

void PlaylistBoxTest::removeDuplicates()
{
    QFETCH(QStringList, before);
    QFETCH(QStringList, after);
    PlaylistBox box;
    box.appendEntries(before);
    box.removeDuplicates();
    QCOMPARE(box.entries(), after);
}

void PlaylistBoxTest::removeDuplicatesMatchesTheRuleOnRandomLists()
{
    // Fixed seed, so a failing round repeats the same lists.
    QRandomGenerator rng(42);
    for (int round = 0; round < 50; ++round) {
        QStringList list;
        // Up to 39 entries drawn from 12 names, so any list longer than 12 holds repeats.
        const int n = int(rng.bounded(40));
        for (int i = 0; i < n; ++i)
            list << QStringLiteral("/m/%1.mp3").arg(rng.bounded(12));
        PlaylistBox box;
        box.appendEntries(list);
        box.removeDuplicates();
        QCOMPARE(box.entries(), removeDuplicatesByTheRule(list));
    }
}

void PlaylistBoxTest::selectionFollowsItsEntry()
{
    PlaylistBox box;
    box.appendEntries({"/a", "/a", "/b", "/c"});
    box.select(2); // "/b" moves up one place
    box.removeDuplicates();
    // The selection moves with its entry from index 2 to 1 rather than staying on index 2, which
    // now holds /c.
    QCOMPARE(box.selectedIndex(), 1);
    QCOMPARE(box.entry(box.selectedIndex()), QStringLiteral("/b"));

    box.appendEntries({"/b"});
    box.select(3); // the repetition itself is removed: nothing stays selected
    box.removeDuplicates();
    QCOMPARE(box.selectedIndex(), -1);
}

void PlaylistBoxTest::horizentalExtent()
{
    PlaylistBox box;
    box.resize(200, 100);
    box.show();
    // On an empty box the extent is 0 and the bar has no range.
    box.horizental();
    QCOMPARE(box.horizontalExtent(), 0);
    QCOMPARE(box.horizontalScrollBar()->maximum(), 0);

    const QString wide = QStringLiteral("/music/a very long folder name/and a very long file name indeed.mp3");
    box.appendEntries({"/short.mp3", wide});
    box.horizental();
    // The extent adds the style's scroll-bar width to the widest text advance; the bar's range is
    // what the extent exceeds the viewport width by.
    const int bar = box.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &box);
    QCOMPARE(box.horizontalExtent(), QFontMetrics(box.font()).horizontalAdvance(wide) + bar);
    QCOMPARE(box.horizontalScrollBar()->maximum(), box.horizontalExtent() - box.viewport()->width());

    // A long list is measured between events: the call returns at once, and the extent
    // ends up the same as if every entry had been measured there and then.
    QStringList many;
    // One wide entry far from either end, so a pass that stopped early or began late would miss
    // it.
    for (int i = 0; i < 60000; ++i)
        many << QStringLiteral("/m/%1.mp3").arg(i);
    many[41234] = wide + QStringLiteral(" and longer still");
    PlaylistBox longBox;
    longBox.resize(200, 100);
    longBox.appendEntries(many);
    longBox.horizental();
    // The call returns with the pass still running and the extent not yet set.
    QVERIFY(longBox.measuring());
    QCOMPARE(longBox.horizontalExtent(), 0);
    longBox.horizental(); // asked again during the pass: one more pass follows
    // QTRY keeps the event loop running so the pass can finish.
    QTRY_VERIFY_WITH_TIMEOUT(!longBox.measuring(), 20000);
    QCOMPARE(longBox.horizontalExtent(), QFontMetrics(longBox.font()).horizontalAdvance(many[41234]) + bar);
}

void PlaylistBoxTest::rowsFitTheFontAndShowControlCharactersOnOneLine()
{
    // The font file is found through VANTREL_ASSETS; a negative id means it did not load.
    const int id = QFontDatabase::addApplicationFont(qEnvironmentVariable("VANTREL_ASSETS") + QStringLiteral("/digital-7 (italic).ttf"));
    QVERIFY(id >= 0);
    PlaylistBox box;
    QFont font(QFontDatabase::applicationFontFamilies(id).value(0));
    font.setPixelSize(19); // the playlist's 14.25 points on the design surface
    font.setBold(true);
    font.setItalic(true);
    box.setFont(font);
    box.resize(400, 200);
    box.show();
    const QStringList entries{"/m/Ÿgjpqy ÀÉÎÕÜ.mp3", "/m/line\nbreak.mp3", "/m/tab\tand\rreturn.mp3", "/m/Çà.mp3"};
    box.appendEntries(entries);
    QCOMPARE(box.entries(), entries); // only the drawing changes

    const QFontMetrics metrics(font);
    for (int i = 0; i < box.count(); ++i) {
        // Each row must be at least one line of the font tall, and each must start below the
        // previous one, so glyphs do not overlap.
        const QRect row = box.entryRect(i);
        QVERIFY2(row.height() >= metrics.ascent() + metrics.descent(), qPrintable(QString::number(row.height())));
        if (i > 0)
            QVERIFY(row.top() > box.entryRect(i - 1).bottom());
    }
    // Reads the text the delegate draws, which can differ from the stored entry.
    const auto shown = [&](int i) {
        return qobject_cast<QStyledItemDelegate *>(box.itemDelegate())->displayText(box.entry(i), QLocale());
    };
    // Line feed and carriage return are drawn as ¶ and a tab as ¤, keeping each entry on one line;
    // accented letters pass through unchanged.
    QCOMPARE(shown(1), QString::fromUtf8("/m/line¶break.mp3"));
    QCOMPARE(shown(2), QString::fromUtf8("/m/tab¤and¶return.mp3"));
    QCOMPARE(shown(0), entries[0]);
}

namespace {
// Counts layout requests on every object it is installed on and lets each event through by
// returning false.
struct LayoutCounter : QObject
{
    int layouts = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++layouts;
        return false;
    }
};
} // namespace

// A shown list whose widest entry lies past the first laid-out rows once let the view's own
// content width and the measured extent take turns showing and hiding the bar, for good.
void PlaylistBoxTest::aWideEntrySettlesTheScrollBar()
{
    QStringList many;
    for (int i = 0; i < 60000; ++i)
        many << QStringLiteral("/m/%1.mp3").arg(i);
    many[41234] = QStringLiteral("/music/a very long folder name/and a very long file name indeed.mp3");
    PlaylistBox box;
    box.resize(200, 100);
    box.show();
    box.appendEntries(many);
    box.horizental();
    QTRY_VERIFY_WITH_TIMEOUT(!box.measuring(), 20000);
    QTest::qWait(200);

    // Installed only after the pass and a 200 ms pause, so only layouts from a later
    // back-and-forth are counted.
    LayoutCounter counter;
    box.installEventFilter(&counter);
    box.horizontalScrollBar()->installEventFilter(&counter);
    QTest::qWait(300);
    // Fewer than five layout requests in 300 ms means the bar settled; it must then be shown with
    // the range the extent gives.
    QVERIFY2(counter.layouts < 5, qPrintable(QString::number(counter.layouts)));
    QVERIFY(box.horizontalScrollBar()->isVisible());
    QCOMPARE(box.horizontalScrollBar()->maximum(), box.horizontalExtent() - box.viewport()->width());
}

void PlaylistBoxTest::rowsAreReadableThroughAccessibility()
{
    PlaylistBox box;
    box.resize(300, 200);
    box.show();
    const QStringList entries{"/m/a.mp3", QString::fromUtf8("/m/Bj\xc3\xb6rk.mp3"), "/m/c.mp3"};
    box.appendEntries(entries);
    box.select(1);

    // The box must appear as a list named Playlist with one child per entry.
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(&box);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->text(QAccessible::Name), QStringLiteral("Playlist"));
    QCOMPARE(list->childCount(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        QAccessibleInterface *row = list->child(i);
        QVERIFY(row);
        // Each child reports its entry text, non-ASCII letters included, and only row 1 is
        // selected.
        QCOMPARE(row->text(QAccessible::Name), entries[i]);
        QCOMPARE(row->state().selected, i == 1);
    }
}

// Rows are laid out at one size; the list must still scroll as far as the widest entry, and
// a row must reach that far, or the end of a long entry scrolled into view would be cut off.
void PlaylistBoxTest::aWideEntryScrollsIntoViewWhole()
{
    PlaylistBox box;
    box.resize(200, 100);
    box.show();
    const QString wide = QStringLiteral("/music/a very long folder name/and a very long file name indeed.mp3");
    box.appendEntries({wide, "/a.mp3"}); // the last row is the one a uniform layout measures
    box.horizental();
    QVERIFY(box.horizontalExtent() > box.viewport()->width());
    // QTRY because the bar's range is set after layout, not within horizental().
    QTRY_COMPARE(box.horizontalScrollBar()->maximum(), box.horizontalExtent() - box.viewport()->width());
    box.horizontalScrollBar()->setValue(box.horizontalScrollBar()->maximum());
    QCOMPARE(box.horizontalScrollBar()->value(), box.horizontalExtent() - box.viewport()->width());
    // Row 0 holds the wide entry; scrolled fully, its rectangle must reach the viewport's right
    // edge even though the row size came from the short last row.
    const QRect row = box.entryRect(0);
    QVERIFY2(row.right() >= box.viewport()->width() - 1,
             qPrintable(QStringLiteral("%1..%2").arg(row.left()).arg(row.right())));
    // A hit test two pixels in from the right edge must land on row 0, so clicks there reach the
    // wide entry.
    QCOMPARE(box.indexAt(QPoint(box.viewport()->width() - 2, row.center().y())).row(), 0);
}

QTEST_MAIN(PlaylistBoxTest)
#include "playlistboxtest.moc"
