#include "app/form1.h"
#include "support/namedwidgets.h"
#include "testplatform.h"

#include <QAccessible>
#include <QApplication>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

// The widgets a screen reader meets walking the window's accessible tree, skipping what
// says it is not showing.
void collect(QAccessibleInterface *iface, QSet<QObject *> &out, int depth = 0)
{
    if (!iface || depth > 40 || iface->state().invisible)
        return;
    out.insert(iface->object());
    for (int i = 0; i < iface->childCount(); ++i)
        collect(iface->child(i), out, depth + 1);
}

QSet<QObject *> offered(QWidget *window)
{
    QSet<QObject *> out;
    collect(QAccessible::queryAccessibleInterface(window), out);
    return out;
}

} // namespace

// What a panel covers is neither offered to assistive technology nor reached by Tab.
class CoveredPanelsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchPanelHidesTheTransportFromScreenReaders();
    void tabPassesOverCoveredControls();
};

void CoveredPanelsTest::searchPanelHidesTheTransportFromScreenReaders()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto find = [&](const char *name) { return NamedWidgets::find<QWidget>(&f, QString::fromLatin1(name)); };
    // The transport's STOP, EXIT, ADD and Search; the search panel's own; the control strip's EXIT.
    const char *const transport[] = {"Command22", "Command32", "Command25", "Command41"};
    const char *const search[] = {"cmdsearch", "Command43", "Command40"};

    for (const char *name : transport)
        QVERIFY2(offered(&f).contains(find(name)), name);
    static_cast<QPushButton *>(find("Command41"))->click();
    QVERIFY(find("Frame7")->isVisible());
    QVERIFY(find("Command22")->isVisible()); // still there for the eye, under the panel
    const QSet<QObject *> covered = offered(&f);
    for (const char *name : transport)
        QVERIFY2(!covered.contains(find(name)), name);
    for (const char *name : search)
        QVERIFY2(covered.contains(find(name)), name);
    QVERIFY(covered.contains(find("Command4"))); // the control strip lies over the panel
    QVERIFY(QAccessible::queryAccessibleInterface(find("Frame3"))->state().invisible);

    static_cast<QPushButton *>(find("Command40"))->click(); // the search panel's EXIT
    QVERIFY(!find("Frame7")->isVisible());
    for (const char *name : transport)
        QVERIFY2(offered(&f).contains(find(name)), name);
    QVERIFY(!QAccessible::queryAccessibleInterface(find("Frame3"))->state().invisible);
}

void CoveredPanelsTest::tabPassesOverCoveredControls()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    const auto find = [&](const char *name) { return NamedWidgets::find<QWidget>(&f, QString::fromLatin1(name)); };
    QWidget *addMusic = find("Frame5");
    const auto tabRound = [&](QWidget *from) {
        QSet<QWidget *> reached;
        from->setFocus(Qt::OtherFocusReason);
        for (int i = 0; i < 40 && QApplication::focusWidget(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached.insert(QApplication::focusWidget());
        }
        return reached;
    };
    const auto inside = [](const QSet<QWidget *> &widgets, QWidget *panel) {
        for (QWidget *w : widgets)
            if (w && panel->isAncestorOf(w))
                return true;
        return false;
    };

    static_cast<QPushButton *>(find("Command25"))->click(); // ADD
    QVERIFY(addMusic->isVisible());
    QVERIFY(inside(tabRound(find("Playlist")), addMusic)); // reached while it lies open

    static_cast<QPushButton *>(find("Command41"))->click(); // Search, over it
    QWidget *search = find("Frame7");
    const QSet<QWidget *> reached = tabRound(find("LstV1"));
    QVERIFY(!inside(reached, addMusic));
    QVERIFY(inside(reached, search));
}

QTEST_MAIN(CoveredPanelsTest)
#include "coveredpanelstest.moc"
