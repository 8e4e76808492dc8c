#include "djfixture.h"

#include "dj/deckslider.h"
#include "platform/designsurface.h"

#include <QTest>

DjFixture::DjFixture() : dashboard(std::make_unique<QWidget>())
{
    desk = new DjDesk(dashboard.get(), {.decks = &decks,
                                        .dialogs = &dialogs,
                                        .launcher = &launcher,
                                        .pauseJukebox = [this] { ++jukeboxPauses; },
                                        .bitness = [this] { return bitness; }});
    panel = desk->panel();
    // Where the main window puts it, with its intervals for the three timers.
    DesignSurface::place(panel, -120, 0, 15480, 11565);
    dashboard->resize(panel->geometry().bottomRight().x() + 1, panel->geometry().bottomRight().y() + 1);
    timers = std::make_unique<TimerTable>(runner);
    desk->attachTimers(*timers, timers->add(QStringLiteral("TimeDJ"), 100, true),
                       timers->add(QStringLiteral("Timer150"), 100, true),
                       timers->add(QStringLiteral("Timer200"), 100, true));
    dashboard->show();
    desk->open();
}

QStringList DjFixture::addTracks(int deck, const QList<std::pair<QString, double>> &tracks)
{
    QStringList paths;
    for (const auto &[name, seconds] : tracks) {
        const QString file = path(name + QStringLiteral(".mp3"));
        decks.lengths[file] = seconds;
        desk->mixer().addToList(deck, file);
        paths << file;
    }
    return paths;
}

QPushButton *DjFixture::button(const char *name) const
{
    auto *found = panel->findChild<QPushButton *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no button %s on the DJ panel", name);
    return found;
}

void DjFixture::selectRow(int deck, int row)
{
    QTreeWidget *list = panel->trackList(deck);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(row)).center());
}

void DjFixture::doubleClickRow(int deck, int row)
{
    QTreeWidget *list = panel->trackList(deck);
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void DjFixture::setFader(int value)
{
    DeckSlider *fader = panel->fader();
    const Qt::Key key = value < fader->value() ? Qt::Key_Left : Qt::Key_Right;
    while (fader->value() != value)
        QTest::keyClick(fader, key);
}
