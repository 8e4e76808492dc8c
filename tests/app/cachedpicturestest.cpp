#include "app/dashboardpicture.h"
#include "platform/designsurface.h"
#include "timecircuits/lamppicture.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <memory>

// The dashboard and the lamp pictures paint from a picture cached at their size: what a
// paint shows must be what a fresh drawing at the current size shows.
class CachedPicturesTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lampFollowsResize_data();
    void lampFollowsResize();
    void dashboardPaintsEachExposedRectangle();
};

namespace {

// The widget drawn over a fixed backdrop, the way it lands on the dashboard.
QImage shown(QWidget &w)
{
    QImage image(w.size(), QImage::Format_RGB32);
    image.fill(QColor(30, 60, 90));
    w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

std::unique_ptr<LampPicture> placedLamp(QWidget &parent, LampPicture::Kind kind)
{
    auto lamp = std::make_unique<LampPicture>(kind, &parent);
    DesignSurface::place(lamp.get(), 150, 150, 650, 470);
    return lamp;
}

} // namespace

void CachedPicturesTest::lampFollowsResize_data()
{
    QTest::addColumn<LampPicture::Kind>("kind");
    QTest::newRow("colon") << LampPicture::Kind::UnlitColon;
    QTest::newRow("entry") << LampPicture::Kind::LitEntry;
}

void CachedPicturesTest::lampFollowsResize()
{
    QFETCH(LampPicture::Kind, kind);
    QWidget parent;
    DesignSurface::apply(&parent, 1.0);
    auto lamp = placedLamp(parent, kind);
    const QImage small = shown(*lamp);

    DesignSurface::apply(&parent, 2.5);
    QCOMPARE_NE(lamp->size(), small.size());
    const QImage large = shown(*lamp);

    QWidget freshParent;
    DesignSurface::apply(&freshParent, 2.5);
    auto fresh = placedLamp(freshParent, kind);
    QCOMPARE(fresh->size(), lamp->size());
    QCOMPARE(large, shown(*fresh));

    // And back: the small picture again, not the large one cut to size.
    DesignSurface::apply(&parent, 1.0);
    QCOMPARE(shown(*lamp), small);
}

void CachedPicturesTest::dashboardPaintsEachExposedRectangle()
{
    DashboardPicture dashboard;
    const QColor untouched(255, 0, 255);

    // Two exposed rectangles apart (a many-rectangle region), then one again after a resize.
    for (const QSize &size : {QSize(700, 500), QSize(900, 640)}) {
        dashboard.resize(size);
        const QImage expected = DashboardPicture::render(size);
        const QRegion exposed = QRegion(40, 30, 100, 120) + QRegion(300, 200, 150, 90);
        QImage image(size, QImage::Format_RGB32);
        image.fill(untouched);
        // The region's corner lands on the target offset.
        dashboard.QWidget::render(&image, exposed.boundingRect().topLeft(), exposed, {});
        int same = 0;
        for (const QRect &r : exposed)
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    same += image.pixel(x, y) == expected.pixel(x, y);
        QCOMPARE(same, 100 * 120 + 150 * 90);
        for (const QPoint &pt : {QPoint(0, 0), QPoint(200, 100), QPoint(500, 400)})
            QCOMPARE(QColor(image.pixel(pt)), untouched);
    }
}

QTEST_MAIN(CachedPicturesTest)
#include "cachedpicturestest.moc"
