/*
 * Widget-level tests of the main window's CD panel, with Form1 running on a TestPlatform but with
 * a real GstCdDevice reading a generated disc image. Window writes that image, or names a file
 * that does not exist, lists it in the drive scan, optionally writes a one-entry Registry.dat
 * playlist, and hands the platform to Form1. Tests click the bar's named buttons, wait in real
 * time for the device to reach a mode, then advance the virtual clock so the labels refresh. Other
 * tests check the bar buttons' names and left-to-right order, and that every control lies where it
 * should and can be hit at three window sizes.
 */
#include "app/form1.h"
#include "platform/gstcddevice.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "testcdimage.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// The main window on a real CD device playing an image, the jukebox on a fake sink.
struct Window
{
    TestPlatform tp;
    // Not owning: the device is moved into the platform and the platform into Form1, so this
    // pointer stays valid only while form exists.
    GstCdDevice *cd = nullptr;
    std::unique_ptr<Form1> form;

    // `drive` is what the drive scan sees; a missing one is a machine without a disc.
    explicit Window(const std::function<QString(const QString &folder)> &makeDrive, bool withPlaylist = false)
    {
        // makeDrive picks a file inside the temporary home: disc writes an image there, while
        // noDisc only names a path.
        const QString drive = makeDrive(tp.home.path());
        tp.cdDrives->all = {drive};
        // Only a file that exists counts as an audio drive, so noDisc gives a drive that is listed
        // but has no music.
        if (QFile::exists(drive))
            tp.cdDrives->audio = {drive};
        if (withPlaylist) {
            const QString tone = tp.path(QStringLiteral("tone.wav"));
            TestMedia::writeWav(tone, 20, 330);
            QFile registry(tp.path(QStringLiteral("Registry.dat")));
            registry.open(QIODevice::WriteOnly);
            // The quoted path is written before Form1 exists, so start-up can find the playlist.
            // QFile closes the file when registry leaves this block.
            registry.write("\"" + tone.toUtf8() + "\"\r\n");
        }
        Platform platform = tp.take();
        auto device = std::make_unique<GstCdDevice>();
        cd = device.get();
        platform.cdDevice = std::move(device);
        form = std::make_unique<Form1>(std::move(platform));
    }

    QString text(const char *name) const { return label(name)->text(); }
    QLabel *label(const char *name) const { return NamedWidgets::find<QLabel>(form.get(), QString::fromLatin1(name)); }
    QWidget *widget(const char *name) const { return NamedWidgets::find(form.get(), QString::fromLatin1(name)); }
    void click(const char *name) const
    {
        QTest::mouseClick(NamedWidgets::find<QAbstractButton>(form.get(), QString::fromLatin1(name)), Qt::LeftButton);
    }
    // Lets the device answer, then one status interval pass on the virtual clock.
    bool settle(int mode, int track = -1)
    {
        // A track of -1 accepts any track. The clock is advanced even when the wait times out, so
        // the labels are refreshed either way and only ok reports failure.
        const bool ok = waitFor([&] { return cd->mode() == mode && (track < 0 || cd->track() == track); });
        tp.timers->advance(500);
        return ok;
    }
};

QString disc(const QString &folder)
{
    // Three tracks at 440, 880 and 1320 Hz. Only track 2 carries CD-Text, which the panel test
    // expects as the tooltip "Second Song", an em dash, then "Singer B".
    return TestCdImage::write(folder, QStringLiteral("disc"),
                              {{20, 440, {}, {}},
                               {20, 880, QStringLiteral("Second Song"), QStringLiteral("Singer B")},
                               {20, 1320, {}, {}}});
}

// This file is never created, so Window lists the drive without marking it as audio.
QString noDisc(const QString &folder) { return folder + QStringLiteral("/none.cue"); }

} // namespace

class CdPanelTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void barPlaysTheDiscAndTheLabelsFollow();
    void barButtonsAreNamedInOrder();
    void jukeboxAndCdTakeTurns();
    void noDiscKeepsLoadCd();
    void everyButtonIsVisibleAndReachable_data();
    void everyButtonIsVisibleAndReachable();
};

void CdPanelTest::barPlaysTheDiscAndTheLabelsFollow()
{
    Window w(disc, true);
    QVERIFY(w.form->startUp());
    // The drive scan runs off the UI thread; its answer arrives a moment later.
    QVERIFY(waitFor([&] { return w.text("Label31") == QStringLiteral("Music CD"); }));
    QVERIFY(w.widget("MMControl1")->isVisibleTo(w.form.get()));
    QVERIFY(w.settle(CdDevice::Stopped, 1));
    QCOMPARE(w.text("Label31"), QStringLiteral("Stopped"));
    QCOMPARE(w.text("Label32"), QStringLiteral("Track: 1"));
    QVERIFY(waitFor([&] { return w.tp.jukeboxPlayer->playState() == MediaPlayer::PlayState::Playing; }));

    // Pausing the jukebox and hiding lbltitle happen on the click itself, before the device has
    // answered.
    w.click("MMControl1Play");
    QCOMPARE(w.tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);
    QVERIFY(w.widget("lbltitle")->isHidden());
    QVERIFY(w.settle(CdDevice::Playing, 1));
    QCOMPARE(w.text("Label31"), QStringLiteral("Playing"));

    w.click("MMControl1Next");
    QVERIFY(w.settle(CdDevice::Playing, 2));
    QCOMPARE(w.text("Label32"), QStringLiteral("Track: 2"));
    QCOMPARE(w.label("Label32")->toolTip(), QStringLiteral("Second Song \u2014 Singer B"));
    QCOMPARE(w.label("Label32")->accessibleDescription(), w.label("Label32")->toolTip());

    // Pause keeps the "Playing" status, matching the unit test's paused rows.
    w.click("MMControl1Pause");
    QVERIFY(w.settle(CdDevice::Paused, 2));
    QCOMPARE(w.text("Label31"), QStringLiteral("Playing"));
    QCOMPARE(w.text("Label32"), QStringLiteral("Track: 2"));

    // Step while paused must leave both the mode and track 2 unchanged.
    w.click("MMControl1Step");
    QVERIFY(w.settle(CdDevice::Paused, 2));
    w.click("MMControl1Stop");
    QVERIFY(w.settle(CdDevice::Stopped, 2));
    QCOMPARE(w.text("Label31"), QStringLiteral("Stopped"));

    // Eject shows "Load CD" but keeps the last track text.
    w.click("MMControl1Eject");
    QVERIFY(w.settle(CdDevice::Ready));
    QCOMPARE(w.text("Label31"), QStringLiteral("Load CD"));
    QCOMPARE(w.text("Label32"), QStringLiteral("Track: 2"));
}

void CdPanelTest::barButtonsAreNamedInOrder()
{
    // No startUp is needed: the bar's buttons exist once Form1 is constructed. The expected list
    // must be in child order, and the x check below also makes it left-to-right order, with only
    // Record disabled.
    Window w(disc);
    const auto buttons = w.widget("MMControl1")->findChildren<QAbstractButton *>();
    QStringList names, tips;
    for (QAbstractButton *b : buttons) {
        names << b->accessibleName();
        tips << b->toolTip();
        QCOMPARE(b->isEnabled(), b->accessibleName() != QLatin1String("Record"));
    }
    const QStringList expected{"Previous", "Next", "Play", "Pause", "Back", "Step", "Stop", "Record", "Eject"};
    QCOMPARE(names, expected);
    QCOMPARE(tips, expected);
    for (int i = 1; i < buttons.size(); ++i)
        QVERIFY(buttons[i]->x() > buttons[i - 1]->x());
}

void CdPanelTest::jukeboxAndCdTakeTurns()
{
    Window w(disc, true);
    QVERIFY(w.form->startUp());
    QVERIFY(w.settle(CdDevice::Stopped));
    w.click("MMControl1Play");
    QVERIFY(w.settle(CdDevice::Playing));

    // The jukebox's PLAY silences the CD and takes its bar away.
    w.click("Command23");
    QCOMPARE(w.cd->mode(), int(CdDevice::NotOpen));
    QVERIFY(w.widget("MMControl1")->isHidden());
    QCOMPARE(w.tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    // Timer ticks with a real wait in between give any pending refresh or reopen a chance to run.
    // The device must still be NotOpen, and the status keeps its last text, "Playing".
    w.tp.timers->advance(2000);
    QTest::qWait(300);
    w.tp.timers->advance(1000);
    QCOMPARE(w.cd->mode(), int(CdDevice::NotOpen));
    QCOMPARE(w.text("Label31"), QStringLiteral("Playing"));

    // Its STOP brings the bar back with the device open again.
    w.click("Command22");
    // The bar comes back asynchronously, so it is polled rather than checked right after the
    // click.
    QVERIFY(waitFor([&] { return !w.widget("MMControl1")->isHidden(); }));
    QVERIFY(w.settle(CdDevice::Stopped, 1));
    w.tp.timers->advance(500);
    QCOMPARE(w.text("Label31"), QStringLiteral("Stopped"));
}

void CdPanelTest::noDiscKeepsLoadCd()
{
    // Play and Eject on a drive without audio must leave "Load CD", an empty track text, a visible
    // bar and a NotOpen device, even after 3000 ms of ticks.
    Window w(noDisc);
    QVERIFY(w.form->startUp());
    w.click("MMControl1Play");
    w.click("MMControl1Eject");
    QTest::qWait(300);
    w.tp.timers->advance(3000);
    QCOMPARE(w.text("Label31"), QStringLiteral("Load CD"));
    QCOMPARE(w.text("Label32"), QString());
    QVERIFY(!w.widget("MMControl1")->isHidden());
    QCOMPARE(w.cd->mode(), int(CdDevice::NotOpen));
}

void CdPanelTest::everyButtonIsVisibleAndReachable_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("1024x768") << QSize(1024, 768);
    QTest::newRow("800x480") << QSize(800, 480);
}

void CdPanelTest::everyButtonIsVisibleAndReachable()
{
    QFETCH(QSize, screen);
    Window w(disc);
    QVERIFY(w.form->startUp());
    w.form->resize(screen);
    w.form->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.form.get()));

    const auto rectOf = [&](QWidget *widget) { return QRect(widget->mapTo(w.form.get(), QPoint()), widget->size()); };
    // The widget the user would hit at the middle of `widget`: that widget or a child of it.
    const auto reachable = [&](QWidget *widget) {
        // childAt takes form coordinates, which is why rectOf maps each widget to the form rather
        // than to its parent.
        QWidget *hit = w.form->childAt(rectOf(widget).center());
        return hit && (hit == widget || widget->isAncestorOf(hit));
    };
    // The checks treat Frame8 as the CD panel and Picture8 as the strip: the listed controls must
    // lie inside the strip and clear of the panel, while the nine bar buttons and both labels lie
    // inside the panel.
    const QRect panel = rectOf(w.widget("Frame8"));
    const QRect strip = rectOf(w.widget("Picture8"));
    for (const char *name : {"Command33", "Command42", "Command35", "Command17", "Command34", "Command4", "Label13"}) {
        QWidget *b = w.widget(name);
        QVERIFY2(b->isVisible(), name);
        QVERIFY2(!rectOf(b).intersects(panel), name);
        QVERIFY2(strip.contains(rectOf(b)), name);
        // Label13 is checked for placement only; the hit test applies just to buttons.
        if (qobject_cast<QAbstractButton *>(b))
            QVERIFY2(reachable(b), name);
    }
    const auto bar = w.widget("MMControl1")->findChildren<QAbstractButton *>();
    QCOMPARE(bar.size(), 9);
    for (QAbstractButton *b : bar) {
        QVERIFY2(panel.contains(rectOf(b)), qPrintable(b->accessibleName()));
        QVERIFY2(reachable(b), qPrintable(b->accessibleName()));
    }
    for (const char *name : {"Label31", "Label32"})
        QVERIFY2(panel.contains(rectOf(w.widget(name))) && w.widget(name)->isVisible(), name);
}

QTEST_MAIN(CdPanelTest)
#include "cdpaneltest.moc"
