/*
 * Checks PanelBody, a filled widget placed behind a QFrame panel. In the real dashboard,
 * screenshots taken with and without the bodies must match pixel for pixel at two window sizes. On
 * a small test widget, a table of steps changes the panel's position, size, visibility or
 * stacking, and after each step the body must still fit the panel's place, size, visibility and
 * stacking.
 */
#include "app/form1.h"
#include "app/panelbody.h"
#include "support/namedwidgets.h"
#include "testplatform.h"

#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <functional>

// The opaque bodies under the dashboard panels must never show: the dashboard looks the
// same with them as without, at any size, and each body keeps to its panel's place, size,
// stacking and visibility.
class PanelBodyTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dashboardLooksTheSameWithoutTheBodies();
    void bodyFollowsItsPanel_data();
    void bodyFollowsItsPanel();
};

void PanelBodyTest::dashboardLooksTheSameWithoutTheBodies()
{
    TestPlatform tp;
    Form1 f(tp.take());
    f.resize(1920, 1080);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    // The dashboard (Picture1) and its three bodies are checked only after this button is clicked.
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&f, QStringLiteral("Command33")), Qt::LeftButton); // "MENU"
    QWidget *dashboard = NamedWidgets::find(&f, QStringLiteral("Picture1"));
    const QList<PanelBody *> bodies = dashboard->findChildren<PanelBody *>();
    QCOMPARE(bodies.size(), 3);

    for (const QSize size : {QSize(1920, 1080), QSize(1000, 700)}) {
        f.resize(size);
        // Lets the resize and the layout changes it causes take effect before the screenshot is
        // taken.
        QCoreApplication::processEvents();
        for (PanelBody *body : bodies)
            QVERIFY(body->isVisible());
        const QImage with = dashboard->grab().toImage();
        for (PanelBody *body : bodies)
            body->hide();
        const QImage without = dashboard->grab().toImage();
        // The bodies are shown again before the next size, so each size starts with them visible.
        for (PanelBody *body : bodies)
            body->show();
        // A grab the size of the dashboard shows the comparison covers the whole area and is not
        // between two empty images.
        QCOMPARE(with.size(), dashboard->size());
        QVERIFY2(with == without, qPrintable(QStringLiteral("at %1x%2").arg(size.width()).arg(size.height())));
    }
}

void PanelBodyTest::bodyFollowsItsPanel_data()
{
    using Step = std::function<void(QWidget &parent, QFrame &panel, QWidget &other)>;
    QTest::addColumn<Step>("step");
    QTest::newRow("moved") << Step([](QWidget &, QFrame &p, QWidget &) { p.move(40, 50); });
    QTest::newRow("resized") << Step([](QWidget &, QFrame &p, QWidget &) { p.resize(90, 30); });
    QTest::newRow("hidden") << Step([](QWidget &, QFrame &p, QWidget &) { p.hide(); });
    QTest::newRow("hidden, shown") << Step([](QWidget &, QFrame &p, QWidget &) { p.hide(); p.show(); });
    QTest::newRow("raised") << Step([](QWidget &, QFrame &p, QWidget &) { p.raise(); });
    QTest::newRow("lowered") << Step([](QWidget &, QFrame &p, QWidget &) { p.lower(); });
    QTest::newRow("under another") << Step([](QWidget &, QFrame &p, QWidget &o) { p.stackUnder(&o); });
    QTest::newRow("under the lowest") << Step([](QWidget &parent, QFrame &p, QWidget &) {
        // The first entry in children() is the lowest-stacked child, so the panel goes to the very
        // bottom and its body has to go under it.
        p.stackUnder(qobject_cast<QWidget *>(parent.children().first()));
    });
    QTest::newRow("parent hidden, shown") << Step([](QWidget &parent, QFrame &, QWidget &) { parent.hide(); parent.show(); });
    // The panel is hidden explicitly while its parent is hidden, so it stays hidden when the
    // parent is shown again, and the body must stay hidden too.
    QTest::newRow("hidden under a hidden parent") << Step([](QWidget &parent, QFrame &p, QWidget &) {
        parent.hide();
        p.hide();
        parent.show();
    });
}

void PanelBodyTest::bodyFollowsItsPanel()
{
    QFETCH(std::function<void(QWidget &, QFrame &, QWidget &)>, step);
    QWidget parent;
    parent.resize(300, 200);
    auto *below = new QWidget(&parent);
    auto *panel = new QFrame(&parent);
    panel->setGeometry(10, 20, 200, 100);
    auto *above = new QWidget(&parent);
    above->setGeometry(0, 0, 50, 50);
    // Judging by the geometry check below, the 4 is an inset on each side. The panel at (10,20)
    // 200x100 gives a body at (14,24) 192x92.
    auto *body = new PanelBody(panel, Qt::black, 4);
    parent.show();
    // below gives the panel a sibling underneath it, so the lowering rows have something to move
    // it past.
    Q_UNUSED(below);

    step(parent, *panel, *above);

    QCOMPARE(body->parentWidget(), &parent);
    QCOMPARE(body->geometry(), panel->geometry().adjusted(4, 4, -4, -4));
    // isVisibleTo ignores the parent's own state, so the hidden-parent rows compare only the
    // visibility set on the panel and the body.
    QCOMPARE(body->isVisibleTo(&parent), panel->isVisibleTo(&parent));
    const QObjectList &stack = parent.children(); // lowest first
    // children() lists the widgets from lowest to highest, so the body must sit directly below its
    // panel.
    QCOMPARE(stack.indexOf(body) + 1, stack.indexOf(panel));
}

QTEST_MAIN(PanelBodyTest)
#include "panelbodytest.moc"
