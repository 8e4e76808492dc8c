/*
 * Drives the DJ panel through DjFixture and checks that each control reaches the mixer and the
 * right deck. The fixture's fake decks record loads, seeks and volumes, and its advance moves time
 * on. Values the mixer writes back to the fader and position slider must not count as user moves:
 * only a real press ends a glide or seeks. Other tests cover hiding and reopening the panel, files
 * that fail to open, the launcher buttons and accessibility.
 */
#include "dj/deckslider.h"
#include "djfixture.h"
#include "platform/designsurface.h"

#include <QAccessible>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// The DJ panel's controls reach the mixer, and what the mixer writes back is not taken for
// the user's hand.
class DjDeskTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deckButtonsReachTheirOwnDeck();
    void theFaderAnswersTheKeyboard();
    void clickOnTheFaderEndsAGlide();
    void positionSliderSeeksOnlyOnTheUsersClick();
    void exitLeavesTheDecksPlaying();
    void fileThatCannotBeOpenedLeavesTheDeckStopped();
    void launchButtons();
    void panelIsAccessibleAndLeavesTheMetersPlace();
};

void DjDeskTest::deckButtonsReachTheirOwnDeck()
{
    DjFixture f;
    const QStringList one = f.addTracks(1, {{QStringLiteral("Band - Tune"), 60}});
    const QStringList two = f.addTracks(2, {{QStringLiteral("Other"), 60}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    QVERIFY(f.desk->mixer().autoDj());
    // A second press turns Auto DJ off again.
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    QVERIFY(!f.desk->mixer().autoDj());

    // Double-clicking a row loads and plays it, and pauses the jukebox once.
    f.doubleClickRow(1, 0);
    QCOMPARE(f.deck(1).loads, one);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    QCOMPARE(f.jukeboxPauses, 1);
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("LSong(1)"))->text(), QStringLiteral("Song: Tune"));
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("LArtist(1)"))->text(), QStringLiteral("Artist: Band"));

    f.selectRow(2, 0);
    QTest::mouseClick(f.button("cmdStop1(2)"), Qt::LeftButton); // a deck starts out paused
    QTest::mouseClick(f.button("cmdPlay1(2)"), Qt::LeftButton);
    QCOMPARE(f.deck(2).loads, two);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
    // Each deck start pauses the jukebox again.
    QCOMPARE(f.jukeboxPauses, 2);
    QTest::mouseClick(f.button("cmdPause1(2)"), Qt::LeftButton);
    QCOMPARE(f.channel(2).state, DeckState::Paused);
    // Pausing deck 2 leaves deck 1 playing.
    QCOMPARE(f.channel(1).state, DeckState::Playing);

    f.advance(3000);
    // After 3000 of fixture time, deck 1's time label reads 00:03.
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("LTiempo(1)"))->text(), QStringLiteral("00:03"));
    QTest::mouseClick(f.button("cmdPause1(1)"), Qt::LeftButton);
    QCOMPARE(f.channel(1).state, DeckState::Paused);
    QTest::mouseClick(f.button("cmdStop1(1)"), Qt::LeftButton);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    // Stop seeks deck 1 back to 0 exactly once; pause does not seek.
    QCOMPARE(f.deck(1).seeks, QList<double>{0.0});
    QVERIFY(f.deck(2).seeks.isEmpty());
}

void DjDeskTest::theFaderAnswersTheKeyboard()
{
    DjFixture f;
    // Each tuple holds the fader value, then deck 1's and deck 2's volumes. The deck on the
    // fader's side stays at 100 and the other drops by the distance moved. So -30 gives deck 2 100
    // - 30 = 70, 40 gives deck 1 60, and -100 silences deck 2.
    for (const auto &[value, deck1, deck2] : {std::tuple{-30, 100, 70}, {40, 60, 100}, {-100, 100, 0}}) {
        f.setFader(value);
        QCOMPARE(f.desk->mixer().faderValue(), value);
        QCOMPARE(f.deck(1).volume, deck1);
        QCOMPARE(f.deck(2).volume, deck2);
    }
}

void DjDeskTest::clickOnTheFaderEndsAGlide()
{
    DjFixture f;
    // A 15-long track on deck 1 with Auto DJ on lets the glide toward deck 2 start within the 8000
    // advanced below.
    f.addTracks(1, {{QStringLiteral("a"), 15}});
    f.addTracks(2, {{QStringLiteral("b"), 60}});
    QTest::mouseClick(f.button("CAutoDJ"), Qt::LeftButton);
    f.doubleClickRow(1, 0);
    f.advance(8000); // the glide has run for a while: code writes did not end it
    // A fadeStep of 1 means a glide is running, so the mixer's own fader writes did not end it.
    QCOMPARE(f.desk->mixer().fadeStep(), 1);
    const int reached = f.desk->mixer().faderValue();
    QVERIFY(reached > 5);
    // The slider shows the value the glide has reached.
    QCOMPARE(f.panel->fader()->value(), reached);

    DeckSlider *fader = f.panel->fader();
    QTest::mousePress(fader, Qt::LeftButton, {}, fader->rect().center());
    // The press alone ends the glide.
    QCOMPARE(f.desk->mixer().fadeStep(), 0);
    QTest::mouseRelease(fader, Qt::LeftButton, {}, fader->rect().center());
    const int where = f.desk->mixer().faderValue();
    f.advance(2000);
    // With the glide ended, 2000 more leaves the fader where the release left it.
    QCOMPARE(f.desk->mixer().faderValue(), where);
}

void DjDeskTest::positionSliderSeeksOnlyOnTheUsersClick()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("a"), 100}});
    f.doubleClickRow(1, 0);
    f.advance(20000);
    DeckSlider *position = f.panel->positionSlider(1);
    // After 20000 of play the slider reads 20 and no seeks are recorded, so updating it did not
    // seek.
    QCOMPARE(position->value(), 20);
    QVERIFY(f.deck(1).seeks.isEmpty());

    // A click three quarters along must seek once, to about 75 within 3.
    QTest::mouseClick(position, Qt::LeftButton, {}, QPoint(position->width() * 3 / 4, position->height() / 2));
    QCOMPARE(f.deck(1).seeks.size(), 1);
    QVERIFY2(qAbs(f.deck(1).seeks.first() - 75) <= 3, qPrintable(QString::number(f.deck(1).seeks.first())));
}

void DjDeskTest::exitLeavesTheDecksPlaying()
{
    DjFixture f;
    QSignalSpy closed(f.desk, &DjDesk::closed);
    QSignalSpy opened(f.desk, &DjDesk::opened);
    QSignalSpy hide(f.desk, &DjDesk::hideRequested);
    f.addTracks(1, {{QStringLiteral("a"), 100}});
    f.addTracks(2, {{QStringLiteral("b"), 100}});
    f.doubleClickRow(1, 0);
    f.doubleClickRow(2, 0);
    // Command44 hides the panel and emits closed, but stops nothing.
    QTest::mouseClick(f.button("Command44"), Qt::LeftButton);
    QVERIFY(!f.panel->isVisible());
    QCOMPARE(closed.size(), 1);
    f.advance(65000);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    QCOMPARE(f.channel(2).state, DeckState::Playing);
    // 65000 later the label reads 01:05, so time is kept while the panel is hidden.
    QCOMPARE(f.panel->findChild<QLabel *>(QStringLiteral("LTiempo(1)"))->text(), QStringLiteral("01:05"));
    // The strips are drawn while the panel is hidden too.
    QVERIFY(f.desk->strips().strip(1).pixel(4, 5) != qRgb(0, 0, 0));

    f.desk->open();
    QVERIFY(f.panel->isVisible());
    QCOMPARE(opened.size(), 1);
    // "HIDE" is the main window's to carry out.
    QTest::mouseClick(f.button("Command61"), Qt::LeftButton);
    QCOMPARE(hide.size(), 1);
    // Only the signal is emitted; the panel stays visible.
    QVERIFY(f.panel->isVisible());
}

void DjDeskTest::fileThatCannotBeOpenedLeavesTheDeckStopped()
{
    DjFixture f;
    // Row 0 is a path that does not exist, and row 1 is a playable track.
    f.desk->mixer().addToList(1, f.path(QStringLiteral("gone.mp3")));
    f.addTracks(1, {{QStringLiteral("fine"), 100}});
    f.doubleClickRow(1, 0);
    // The failed open leaves the deck stopped with no handle, while listPos records 1.
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QCOMPARE(f.channel(1).handle, 0u);
    QCOMPARE(f.channel(1).listPos, qint16(1));
    QVERIFY(!QFile::exists(f.path(QStringLiteral("gone.mp3"))));

    // A stream that fails after it opened ends up the same way.
    f.doubleClickRow(1, 1);
    QCOMPARE(f.channel(1).state, DeckState::Playing);
    // The fake deck fails after playing started, and the next tick stops it.
    f.deck(1).broken = true;
    f.advance(100);
    QCOMPARE(f.channel(1).state, DeckState::Stopped);
    QCOMPARE(f.channel(1).handle, 0u);
    // Neither failure shows a message.
    QVERIFY(f.dialogs.messages.isEmpty());
}

void DjDeskTest::launchButtons()
{
    DjFixture f;
    FakeLauncher &launcher = f.launcher;

    // Neither "32" nor "64": nothing happens.
    f.bitness = QString();
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QVERIFY(launcher.started.isEmpty());
    QVERIFY(f.dialogs.messages.isEmpty());

    // None on the PATH: a message naming them.
    f.bitness = QStringLiteral("64");
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages[0].text.contains(QStringLiteral("pavucontrol")));

    // The first one found, in the order given.
    launcher.onPath[QStringLiteral("gnome-control-center")] = QStringLiteral("/usr/bin/gnome-control-center");
    launcher.onPath[QStringLiteral("pwvucontrol")] = QStringLiteral("/usr/bin/pwvucontrol");
    f.bitness = QStringLiteral("32");
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    QCOMPARE(launcher.started.size(), 1);
    QCOMPARE(launcher.started[0].program, QStringLiteral("/usr/bin/pwvucontrol"));
    launcher.onPath.remove(QStringLiteral("pwvucontrol"));
    QTest::mouseClick(f.button("Command60"), Qt::LeftButton);
    // With pwvucontrol gone, gnome-control-center starts, given the argument sound.
    QCOMPARE(launcher.started[1].arguments, QStringList{QStringLiteral("sound")});

    QTest::mouseClick(f.button("cmdmp3burner"), Qt::LeftButton);
    QCOMPARE(f.dialogs.messages.last().text,
             QStringLiteral("File does not exist. Please install a CD burning program (Brasero, K3b or Xfburn)"));
    // k3b is chosen although xfburn comes first in this list, so the program's own order decides;
    // it starts minimised.
    launcher.executables = {QStringLiteral("/usr/bin/xfburn"), QStringLiteral("/usr/bin/k3b")};
    QTest::mouseClick(f.button("cmdmp3burner"), Qt::LeftButton);
    QCOMPARE(launcher.started.last().program, QStringLiteral("/usr/bin/k3b"));
    QCOMPARE(launcher.started.last().window, Launcher::Window::Minimised);
}

void DjDeskTest::panelIsAccessibleAndLeavesTheMetersPlace()
{
    DjFixture f;
    f.addTracks(1, {{QStringLiteral("Band - Tune"), 60}});
    for (QWidget *w : f.panel->findChildren<QWidget *>()) {
        const bool control = qobject_cast<QAbstractButton *>(w) || qobject_cast<QAbstractSlider *>(w) || qobject_cast<QTreeWidget *>(w);
        if (control && !w->objectName().isEmpty()) { // not the scroll bars inside the lists
            QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).trimmed().isEmpty(), qPrintable(w->objectName()));
        }
        // Nothing of the panel's own stands where the VU meter goes, but the logo beside it
        // and the meter the desk puts there.
        const QString name = w->objectName();
        // Positions are compared in design coordinates through DesignSurface::designRect.
        if (w->parentWidget() == f.panel && name != QStringLiteral("Picture12") && name != QStringLiteral("Meter"))
            QVERIFY2(!DesignSurface::designRect(w).intersects(DjPanel::meterPlace()), qPrintable(w->objectName()));
    }
    QTest::qWait(50); // the list lays its rows out
    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(f.panel->trackList(1));
    QVERIFY(list->tableInterface());
    // The cells of the accessible table give the row's song and artist.
    QCOMPARE(list->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QStringLiteral("Tune"));
    QCOMPARE(list->tableInterface()->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Band"));
    QAccessibleInterface *fader = QAccessible::queryAccessibleInterface(f.panel->fader());
    f.setFader(-40);
    // The fader's accessible value follows a value set through the fixture.
    QCOMPARE(fader->valueInterface()->currentValue().toInt(), -40);
    QCOMPARE(QAccessible::queryAccessibleInterface(f.button("cmdmp3burner"))->text(QAccessible::Name),
             QStringLiteral("Burn to CD/DVD"));
}

QTEST_MAIN(DjDeskTest)
#include "djdesktest.moc"
