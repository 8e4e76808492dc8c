#include "platform/programicon.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

class ProgramIconTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersEverySizeDrawn();
    void reachesTheWindowsThroughTheApplication();
};

void ProgramIconTest::offersEverySizeDrawn()
{
    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    const QList<QSize> sizes{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    QCOMPARE(icon.availableSizes(), sizes);
    for (const QSize &size : sizes) {
        const QImage image = icon.pixmap(size, 1.0).toImage();
        QCOMPARE(image.size(), size);
        // The rounded square's corner stays clear; its face is dark, the meeting point of
        // the three lines glows white-hot.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        const QColor face = image.pixelColor(size.width() / 2, size.height() * 8 / 64);
        QVERIFY2(face.alpha() == 255 && face.value() < 80, qPrintable(face.name(QColor::HexArgb)));
        const QColor centre = image.pixelColor(size.width() / 2, size.height() * 35 / 64);
        QVERIFY2(centre.red() > 200 && centre.green() > 160, qPrintable(centre.name(QColor::HexArgb)));
    }
    // A size between the drawn ones comes from the next larger one, as with any icon of pixmaps.
    QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(40, 40));
    QCOMPARE(icon.pixmap(QSize(40, 40), 1.0).size(), QSize(40, 40));
}

void ProgramIconTest::reachesTheWindowsThroughTheApplication()
{
    QApplication::setWindowIcon(programIcon());
    QWidget window;
    QCOMPARE(window.windowIcon().availableSizes().size(), 8);
    QCOMPARE(window.windowIcon().pixmap(QSize(48, 48), 1.0).toImage(),
             programIcon().pixmap(QSize(48, 48), 1.0).toImage());
}

QTEST_MAIN(ProgramIconTest)
#include "programicontest.moc"
