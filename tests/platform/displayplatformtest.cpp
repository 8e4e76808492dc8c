/*
 * A table test of DisplayPlatform::choose. Its input is the platform variable the user set (qpa),
 * whether a platform argument was passed, the Wayland and X11 display names, and whether the X
 * server answers. It returns the platform to force, or an empty name to leave the choice to Qt.
 */
#include "platform/displayplatform.h"

#include <QTest>

class DisplayPlatformTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void choose_data();
    void choose();
};

void DisplayPlatformTest::choose_data()
{
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<bool>("argument");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<bool>("reachable");
    QTest::addColumn<QByteArray>("chosen");

    // Only this row forces "xcb": no user choice, both displays present and X reachable. Every
    // other row expects empty.
    QTest::newRow("Wayland with XWayland: X11") << QByteArray() << false << QByteArray("wayland-0") << QByteArray(":0")
                                               << true << QByteArray("xcb");
    QTest::newRow("the user's variable stands") << QByteArray("wayland") << false << QByteArray("wayland-0")
                                                << QByteArray(":0") << true << QByteArray();
    QTest::newRow("the user's argument stands") << QByteArray() << true << QByteArray("wayland-0") << QByteArray(":0")
                                                << true << QByteArray();
    QTest::newRow("Wayland alone: native") << QByteArray() << false << QByteArray("wayland-0") << QByteArray() << false
                                           << QByteArray();
    // DISPLAY is set but reachable is false, so a stale X display name does not push the program
    // onto X11.
    QTest::newRow("DISPLAY left over, no X server") << QByteArray() << false << QByteArray("wayland-0")
                                                    << QByteArray(":5") << false << QByteArray();
    QTest::newRow("X11 alone: Qt's own choice") << QByteArray() << false << QByteArray() << QByteArray(":0") << true
                                                << QByteArray();
}

void DisplayPlatformTest::choose()
{
    QFETCH(QByteArray, qpa);
    QFETCH(bool, argument);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(bool, reachable);
    QFETCH(QByteArray, chosen);
    // The braced list fills choose's input in column order, so this order must follow the order of
    // that structure's fields.
    QCOMPARE(DisplayPlatform::choose({qpa, argument, wayland, x11, reachable}), chosen);
}

QTEST_GUILESS_MAIN(DisplayPlatformTest)
#include "displayplatformtest.moc"
