#include "app/form1.h"
#include "model/form1model.h"
#include "app/form2.h"
#include "jukebox/albumart.h"
#include "jukebox/fakeplayer.h"
#include "jukebox/picturebox.h"
#include "platform/designsurface.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "platform/virtualtimerrunner.h"
#include "testplatform.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

bool writeJpeg(const QString &path, const QColor &colour)
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPG");
}

// The main window after start-up with a FakePlayer as the jukebox player, shown, on the
// virtual clock at 0, and a folder of two pictures at hand.
struct Dashboard
{
    TestPlatform tp;
    FakePlayer *media = nullptr;
    std::unique_ptr<Form1> form;
    QString album;

    Dashboard()
    {
        Platform p = tp.take();
        auto m = std::make_unique<FakePlayer>();
        media = m.get();
        p.jukeboxPlayer = std::move(m);
        form = std::make_unique<Form1>(std::move(p));
        form->startUp();
        form->show();
        album = tp.path(QStringLiteral("album"));
        QDir().mkpath(album);
        writeJpeg(album + QStringLiteral("/front.jpg"), Qt::red);
        writeJpeg(album + QStringLiteral("/back.JPG"), Qt::blue);
    }
    template <class T = QWidget>
    T *find(QWidget *root, const char *name) const
    {
        return NamedWidgets::find<T>(root, QString::fromLatin1(name));
    }
    QString text(QWidget *root, const char *name) const { return find<QLabel>(root, name)->text(); }
    void click(QWidget *root, const char *name) const { QTest::mouseClick(find(root, name), Qt::LeftButton); }
    void advance(int ms) { tp.timers->advance(ms); }
    Form2 *hide()
    {
        click(form.get(), "Command18");
        return form->miniWindow();
    }
    bool dashboardInSight() const
    {
        return form->isVisible() && !form->isMinimized() && form->windowHandle()->isExposed();
    }
};

} // namespace

class MiniWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void placement_data();
    void placement();
    void hideShowsTheMiniWindowAndAClickBringsTheDashboardBack();
    void readoutsAreCopied();
    void readoutsAreReadable_data();
    void readoutsAreReadable();
    void djMixInProgress();
    void pictureFollowsTheSlideshow();
    void albumArtFrameOnTheDashboard();
    void shutdownClosesTheMiniWindow();
};

void MiniWindowTest::placement_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("window");
    // 494 x 862 pixels at 96 dpi, its bottom 50 pixels above the screen's.
    QTest::newRow("1366x768: top above the screen") << QRect(0, 0, 1366, 768) << QRect(872, -144, 494, 862);
    QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << QRect(1426, 168, 494, 862);
    QTest::newRow("second screen") << QRect(1920, 0, 1920, 1080) << QRect(3346, 168, 494, 862);
    QTest::newRow("2560x1440: scaled by 4/3") << QRect(0, 0, 2560, 1440) << QRect(1901, 224, 659, 1149);
    QTest::newRow("3840x2160: scaled by 2") << QRect(0, 0, 3840, 2160) << QRect(2852, 336, 988, 1724);
}

void MiniWindowTest::placement()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, window);
    QCOMPARE(Form2::placement(screen), window);
}

void MiniWindowTest::hideShowsTheMiniWindowAndAClickBringsTheDashboardBack()
{
    Dashboard d;
    QVERIFY(!d.form->miniWindow());
    Form2 *mini = d.hide();
    QVERIFY(mini);
    QVERIFY(mini->isVisible());
    QCOMPARE(mini->geometry(), Form2::placement(d.form->screen()->geometry()));
    QCOMPARE(mini->windowTitle(), QStringLiteral("Vantrel mp3 Jukebox       www.vantrel.example"));
    QVERIFY(mini->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(mini->windowFlags().testFlag(Qt::Tool)); // no task-bar entry
    // Minimised, or hidden where no window manager minimises it.
    d.advance(300);
    QVERIFY(!d.dashboardInSight());
    QVERIFY(!d.find<QWidget>(mini, "Picture2")->accessibleName().isEmpty());
    QVERIFY(!d.find<QWidget>(mini, "Image1")->accessibleName().isEmpty());

    d.click(mini, "Picture2");
    QTRY_VERIFY(d.dashboardInSight());
    QVERIFY(mini->isVisible()); // it stays open behind the dashboard
    // A quick way back is not undone by the check for a window manager.
    d.advance(500);
    QVERIFY(d.dashboardInSight());

    QCOMPARE(d.hide(), mini); // the same window again
    QVERIFY(mini->isVisible());
    d.advance(300);
    QVERIFY(!d.dashboardInSight());
    d.click(mini, "Label2"); // a read-out lies on the picture
    QTRY_VERIFY(d.dashboardInSight());
}

void MiniWindowTest::readoutsAreCopied()
{
    Dashboard d;
    d.media->setUrl(d.album + QStringLiteral("/song.mp3"));
    d.media->length = 205;
    d.media->position = 64.6;
    d.advance(2000); // follower, volume text and marquee copies
    QCOMPARE(d.text(d.form.get(), "Label4"), QStringLiteral("01:05"));

    Form2 *mini = d.hide();
    QCOMPARE(d.text(mini, "Label1"), d.media->url());
    QCOMPARE(d.text(mini, "Label2"), QStringLiteral("01:05"));
    QCOMPARE(d.text(mini, "Label3"), QStringLiteral("/03:25"));
    QCOMPARE(d.text(mini, "Label4"), QString()); // the volume waits for the first refresh
    QVERIFY(!d.find(mini, "Image1")->isVisibleTo(mini));

    d.media->position = 84;
    d.media->level = 70;
    d.advance(2000);
    QCOMPARE(d.text(mini, "Label2"), QStringLiteral("01:24"));
    QCOMPARE(d.text(mini, "Label4"), QStringLiteral("70 %"));
    d.media->setUrl(QStringLiteral("/music/other/Take Five.mp3"));
    d.advance(2000);
    QCOMPARE(d.text(mini, "Label1"), QStringLiteral("/music/other/Take Five.mp3"));
}

void MiniWindowTest::readoutsAreReadable_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<int>("scale");
    QTest::newRow("1022x770") << QRect(0, 0, 1022, 770) << 1;
    QTest::newRow("3840x2160") << QRect(0, 0, 3840, 2160) << 2;
}

void MiniWindowTest::readoutsAreReadable()
{
    QFETCH(QRect, screen);
    QFETCH(int, scale);
    Dashboard d; // its start-up installs the display font
    VirtualTimerRunner runner;
    Form2 mini({[] { return 0; }, [] { return QImage(); }, [] { return QStringLiteral("00:07"); },
                [] { return QStringLiteral("/03:25"); }, [] { return QStringLiteral("100 %"); },
                [] { return QStringLiteral("/music/a.mp3"); }, [] { return false; }},
               runner);
    mini.open(screen);
    runner.advance(1000);
    for (const char *name : {"Label2", "Label3", "Label4"}) {
        auto *label = d.find<QLabel>(&mini, name);
        // 9 points at 96 dpi is 12 pixels at the design's size, never shrunk to fit.
        QVERIFY2(label->font().pixelSize() == 12 * scale, qPrintable(QStringLiteral("%1 at %2 px").arg(name).arg(label->font().pixelSize())));
        const QImage image = label->grab().toImage();
        QRect lit;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.green() > 128 && c.red() < 100)
                    lit |= QRect(x, y, 1, 1);
            }
        // The digits stand about three quarters of the font's size: 9 pixels, not 6.
        QVERIFY2(lit.height() >= 8 * scale, qPrintable(QStringLiteral("%1: %2 px tall").arg(name).arg(lit.height())));
        // Nothing is cut at either side ("00 /" for "100 %").
        const int advance = label->fontMetrics().horizontalAdvance(label->text());
        QVERIFY2(lit.left() > 0 && lit.right() < image.width() - 1 && lit.width() >= advance * 3 / 4,
                 qPrintable(QStringLiteral("%1: lit %2..%3 of %4").arg(name).arg(lit.left()).arg(lit.right()).arg(image.width())));
    }
}

void MiniWindowTest::djMixInProgress()
{
    Dashboard d;
    d.media->setUrl(d.album + QStringLiteral("/song.mp3"));
    d.advance(1000);
    d.click(d.form.get(), "Command42"); // DJ MIX
    Form2 *mini = d.hide();
    QCOMPARE(d.text(mini, "Label1"), QStringLiteral("DJ MIX IN PROGRESS"));
    // Still so while the dashboard is out of sight.
    QTRY_VERIFY(!d.dashboardInSight());
    d.advance(1000);
    QCOMPARE(d.text(mini, "Label1"), QStringLiteral("DJ MIX IN PROGRESS"));

    d.find(d.form.get(), "Frame9")->hide();
    d.advance(1000);
    QCOMPARE(d.text(mini, "Label1"), d.media->url());
}

void MiniWindowTest::pictureFollowsTheSlideshow()
{
    Dashboard d;
    Form2 *mini = d.hide();
    auto *image1 = d.find<PictureBox>(mini, "Image1");
    d.media->setUrl(d.album + QStringLiteral("/song.mp3"));
    // The count reaches the mini window at 1 s; its picture timer comes round ten seconds on.
    d.advance(10000);
    QTRY_VERIFY(!d.form->albumArt().picture().isNull()); // the dashboard's show begins at 10 s
    d.advance(999);
    QVERIFY(!image1->isVisibleTo(mini));
    d.advance(1);
    QVERIFY(image1->isVisibleTo(mini));
    QCOMPARE(image1->picture(), d.form->albumArt().picture());
    const QImage first = image1->picture();
    d.advance(9000);
    QTRY_VERIFY(d.form->albumArt().picture() != first);
    d.advance(1000);
    QVERIFY(image1->picture() != first);
    QCOMPARE(image1->picture(), d.form->albumArt().picture());

    // A click on the picture brings the dashboard back; the next "HIDE" does not start over.
    QTest::mouseClick(image1, Qt::LeftButton);
    QTRY_VERIFY(d.dashboardInSight());
    d.hide();
    QVERIFY(image1->isVisibleTo(mini));

    // A folder without pictures: the picture goes at the next refresh.
    const QString bare = d.tp.path(QStringLiteral("bare"));
    QDir().mkpath(bare);
    d.media->setUrl(bare + QStringLiteral("/song.mp3"));
    d.advance(1000);
    QVERIFY(!image1->isVisibleTo(mini));
    QVERIFY(!mini->timers().isEnabled(QStringLiteral("Timer1")));
}

void MiniWindowTest::albumArtFrameOnTheDashboard()
{
    Dashboard d;
    QWidget *frame = d.find(d.form.get(), "Frame6");
    auto *image4 = d.find<PictureBox>(d.form.get(), "Image4");
    QCOMPARE(DesignSurface::designRect(image4), QRect(0, 0, 4050, 3712));
    QVERIFY(frame->isVisibleTo(d.form.get()));
    QCOMPARE(image4->accessibleName(), QStringLiteral("Album art"));

    d.media->setUrl(d.album + QStringLiteral("/song.mp3"));
    d.advance(10000);
    QCOMPARE(d.form->model().albumArtCount(), 2);
    QTRY_VERIFY(!image4->picture().isNull()); // decoded away from the window's thread
    QCOMPARE(image4->picture().size(), image4->size());
    QCOMPARE(image4->accessibleDescription(), QStringLiteral("back.JPG"));

    d.advance(1500); // just past a picture change, which would show the frame again
    d.click(d.form.get(), "Command22"); // STOP
    QVERIFY(!frame->isVisibleTo(d.form.get()));
    d.advance(5000); // the stopped player is not enabled: the scan leaves the frame hidden
    QVERIFY(!frame->isVisibleTo(d.form.get()));
    d.click(d.form.get(), "Command33"); // MENU
    QVERIFY(frame->isVisibleTo(d.form.get()));
}

void MiniWindowTest::shutdownClosesTheMiniWindow()
{
    Dashboard d;
    Form2 *mini = d.hide();
    QVERIFY(mini->isVisible());
    d.form->close();
    QVERIFY(!mini->isVisible());
}

QTEST_MAIN(MiniWindowTest)
#include "miniwindowtest.moc"
