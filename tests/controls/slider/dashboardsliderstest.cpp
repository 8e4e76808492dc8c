/*
 * Checks the two DashboardSliders factories and the pictures they use. makeTimeSlider and
 * makeBalanceSlider must give named Slider children with set tool tips, sizes, a 0 to 100 range,
 * three distinct bar looks and, for the time slider only, a progress picture. The time slider must
 * draw progress from the left edge up to a bar placed in proportion to the value, with black
 * beyond it. Each held picture must equal its own PNG round trip, so a slider restored from saved
 * PNG bytes draws the same surface.
 */
#include "controls/common/pngbytes.h"
#include "controls/slider/dashboardsliders.h"
#include "controls/slider/slider.h"

#include <QTest>
#include <memory>

using namespace DashboardSliders;

namespace {

// Whether the surface shows `picture` with its top-left corner at (x, 0), over the rows
// both have.
bool showsAt(const QImage &surface, const QImage &picture, int x)
{
    // Rows stop at the shorter of the two heights, but columns are not bounded by the surface
    // width, so the caller must keep x plus the picture width inside the surface.
    for (int py = 0; py < std::min(surface.height(), picture.height()); ++py) {
        for (int px = 0; px < picture.width(); ++px) {
            if (surface.pixel(x + px, py) != picture.pixel(px, py))
                return false;
        }
    }
    return true;
}

} // namespace

class DashboardSlidersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void factoriesConfigureInstances_data()
    {
        QTest::addColumn<bool>("time");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("barSize");
        QTest::addColumn<int>("value");
        QTest::newRow("track position") << true << "TimeSlider" << "Track Position Slider"
                                        << QSize(163, 8) << QSize(29, 8) << 0;
        QTest::newRow("balance") << false << "Slider1" << "Balance" << QSize(81, 8) << QSize(13, 8) << 50;
    }
    void factoriesConfigureInstances()
    {
        QFETCH(bool, time);
        QFETCH(QString, name);
        QFETCH(QString, toolTip);
        QFETCH(QSize, size);
        QFETCH(QSize, barSize);
        QFETCH(int, value);
        QWidget window;
        Slider *s = time ? makeTimeSlider(&window) : makeBalanceSlider(&window);
        // The factory must parent the slider to the given widget under the expected object name,
        // so findChild returns that same slider.
        QCOMPARE(window.findChild<Slider *>(name), s);
        QCOMPARE(s->toolTip(), toolTip);
        QCOMPARE(s->logicalSize(), size);
        QCOMPARE(s->surface().size(), size);
        QCOMPARE(s->position(), 1);
        QCOMPARE(s->backColor(), 0u);
        QCOMPARE(s->min(), 0);
        QCOMPARE(s->max(), 100);
        QCOMPARE(s->value(), value);
        QCOMPARE(s->bar().size(), barSize);
        QCOMPARE(s->barOver().size(), barSize);
        QCOMPARE(s->barDown().size(), barSize);
        // Only the time slider has a progress picture (288 x 10); the balance slider's is empty.
        QCOMPARE(s->pictureProgress().size(), time ? QSize(288, 10) : QSize(0, 0));
        QVERIFY(s->pictureBack().isNull());
        // The three looks are clearly apart, not merely a pixel or two.
        const QImage looks[] = {s->bar(), s->barOver(), s->barDown()};
        for (int a = 0; a < 3; ++a) {
            for (int b = a + 1; b < 3; ++b) {
                int differing = 0;
                for (int y = 0; y < barSize.height(); ++y)
                    for (int x = 0; x < barSize.width(); ++x)
                        differing += looks[a].pixel(x, y) != looks[b].pixel(x, y);
                // More than half the pixels must differ between each pair of looks: for a 29 x 8
                // bar that is more than 116 of 232.
                QVERIFY2(differing > barSize.width() * barSize.height() / 2,
                         qPrintable(QStringLiteral("looks %1 and %2").arg(a).arg(b)));
            }
        }
    }

    void timeSliderDrawsProgressUpToBar_data()
    {
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("offset");
        QTest::newRow("start") << 240 << 0 << 0;
        // The bar travels 163 - 29 = 134 pixels, so value 120 of max 240 puts it at 134 * 120 /
        // 240 = 67.
        QTest::newRow("halfway") << 240 << 120 << 67;
        QTest::newRow("end") << 240 << 240 << 134;
    }
    void timeSliderDrawsProgressUpToBar()
    {
        QFETCH(int, max);
        QFETCH(int, value);
        QFETCH(int, offset);
        std::unique_ptr<Slider> s(makeTimeSlider(nullptr));
        s->setMax(max);
        s->setValue(value);
        const QImage surface = s->surface();
        QVERIFY(showsAt(surface, timeSliderBar(BarLook::Normal), offset));
        // The progress picture is cropped to the bar's offset and must show from x = 0. At offset
        // 0 the crop has no columns, so this check passes on anything.
        QVERIFY(showsAt(surface, timeSliderProgress().copy(0, 0, offset, 10), 0));
        // Row 4 must be black from the bar's right edge to the end of the surface.
        for (int x = offset + 29; x < 163; ++x)
            QCOMPARE(surface.pixelColor(x, 4), QColor(Qt::black));
    }

    // The pictures go into the sliders without a PNG between: each must be, format and
    // pixels, what the PNG gave back, and a copy restored from the slider's own saved
    // settings (PNG bytes) must look the same.
    void picturesAreThoseAPngGivesBack_data()
    {
        QTest::addColumn<bool>("time");
        QTest::newRow("track position") << true;
        QTest::newRow("balance") << false;
    }
    void picturesAreThoseAPngGivesBack()
    {
        QFETCH(bool, time);
        std::unique_ptr<Slider> s(time ? makeTimeSlider(nullptr) : makeBalanceSlider(nullptr));
        // Encodes to PNG bytes and decodes again. Each held picture must match the result in
        // format as well as in pixels.
        const auto viaPng = [](const QImage &picture) { return PngBytes::toImage(PngBytes::fromImage(picture)); };
        const auto bar = [time](BarLook look) { return time ? timeSliderBar(look) : balanceBar(look); };
        const std::pair<QImage, QImage> pictures[] = {
            {s->bar(), viaPng(bar(BarLook::Normal))},
            {s->barOver(), viaPng(bar(BarLook::Hover))},
            {s->barDown(), viaPng(bar(BarLook::Pressed))},
            {s->pictureProgress(), time ? viaPng(timeSliderProgress()) : QImage()},
        };
        for (const auto &[held, expected] : pictures) {
            QCOMPARE(held.format(), expected.format());
            QCOMPARE(held, expected);
        }
        Slider copy;
        // The copy is sized first and only then restored, so the comparison sees the restored
        // pictures drawn at the same size.
        copy.setLogicalSize(s->logicalSize());
        copy.resize(s->logicalSize());
        copy.restoreProperties(s->saveProperties());
        QCOMPARE(copy.surface(), s->surface());
    }

    void balanceSliderStartsCentred()
    {
        std::unique_ptr<Slider> s(makeBalanceSlider(nullptr));
        const QImage surface = s->surface();
        // Value 50 of 100 over a travel of 81 - 13 = 68 pixels puts the bar at 34. Columns 0 and
        // 33 to its left and 47 and 80 to its right must be black.
        QVERIFY(showsAt(surface, balanceBar(BarLook::Normal), 34));
        for (int x : {0, 33, 47, 80})
            QCOMPARE(surface.pixelColor(x, 4), QColor(Qt::black));
    }
};

QTEST_MAIN(DashboardSlidersTest)
#include "dashboardsliderstest.moc"
