/*
 * Checks DesignSurface::make and apply. make creates a child control from a spec of object name,
 * design rectangle, optional font and accessible name, and apply later lays every recorded control
 * out again at a new scale. In these rows fifteen design units make one pixel at scale 1: {150,
 * 300, 1500, 600} becomes (10, 20, 100, 40), and scale 2 doubles it.
 */
#include "platform/designsurface.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using DesignSurface::Font;
using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

class DesignSurfaceTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void makeNamesPlacesAndDressesAControl()
    {
        QWidget root;
        auto *b = DesignSurface::make<QPushButton>(
            &root, {"cmdAdd", {150, 300, 1500, 600}, Font{FontFamily::Sans, 9, Weight::Bold, Slant::Italic}, "Add music"},
            QStringLiteral("Add"));
        QCOMPARE(b->parentWidget(), &root);
        QCOMPARE(b->text(), QStringLiteral("Add"));
        QCOMPARE(b->objectName(), QStringLiteral("cmdAdd"));
        QCOMPARE(b->accessibleName(), QStringLiteral("Add music"));
        QCOMPARE(DesignSurface::designRect(b), QRect(150, 300, 1500, 600));
        QCOMPARE(b->geometry(), QRect(10, 20, 100, 40));
        // 9 points × 96 / 72 = 12 pixels. At scale 2, apply makes it 24.
        QCOMPARE(b->font().pixelSize(), 12); // 9 points at 96 dpi
        QVERIFY(b->font().bold());
        QVERIFY(b->font().italic());

        // Recorded on the surface, not only set: a new scale lays it out again.
        DesignSurface::apply(&root, 2);
        QCOMPARE(b->geometry(), QRect(20, 40, 200, 80));
        QCOMPARE(b->font().pixelSize(), 24);
    }

    void withoutFontOrAccessibleNameItKeepsItsOwn()
    {
        QWidget root;
        const QFont before = QLabel().font();
        // Here {30, 45, 300, 150} / 15 = (2, 3, 20, 10), and scale 3 gives (6, 9, 60, 30). Both
        // times the font must equal a fresh QLabel's, so a spec without a font leaves it
        // untouched, even through apply.
        auto *l = DesignSurface::make<QLabel>(&root, {"Label15", {30, 45, 300, 150}}, QStringLiteral("TRACK"));
        QCOMPARE(l->objectName(), QStringLiteral("Label15"));
        QCOMPARE(l->accessibleName(), QString());
        QCOMPARE(l->geometry(), QRect(2, 3, 20, 10));
        QCOMPARE(l->font(), before);
        DesignSurface::apply(&root, 3);
        QCOMPARE(l->geometry(), QRect(6, 9, 60, 30));
        QCOMPARE(l->font(), before);
    }
};

QTEST_MAIN(DesignSurfaceTest)
#include "designsurfacetest.moc"
