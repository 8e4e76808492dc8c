/*
 * Builds the main window on fake decks and opens its DJ panel, then drives that panel the way a
 * user would. Tracks get their lengths registered with the fake decks before they join a deck's
 * list. Rows are clicked at their on-screen centres, and the fader is moved with arrow keys, so
 * each step passes through the widgets' own event handling.
 */
#include "djfixture.h"

#include "dj/deckslider.h"
#include "support/namedwidgets.h"

#include <QTest>

DjFixture::DjFixture()
{
    decks = tp.useFakeDecks();
    form = std::make_unique<Form1>(tp.take());
    desk = &form->djDesk();
    panel = desk->panel();
    form->show();
    // Command42 is the button that shows the DJ panel, so every test starts with the panel open.
    QTest::mouseClick(button("Command42"), Qt::LeftButton);
}

QStringList DjFixture::addTracks(int deck, const QList<std::pair<QString, double>> &tracks)
{
    QStringList paths;
    for (const auto &[name, seconds] : tracks) {
        const QString path = tp.path(name + QStringLiteral(".mp3"));
        // Keyed by the same path that goes on the list, so loading that entry gives the fake deck
        // this length in seconds.
        decks->lengths[path] = seconds;
        desk->mixer().addToList(deck, path);
        paths << path;
    }
    return paths;
}

QPushButton *DjFixture::button(const char *name) const
{
    return NamedWidgets::find<QPushButton>(form.get(), QString::fromLatin1(name));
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
    // The plain click first makes the row current, so the double-click that follows acts on it.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

void DjFixture::setFader(int value)
{
    DeckSlider *fader = panel->fader();
    // The direction is chosen once, from where the fader starts. For example, going from 0 to -30
    // presses Left until the fader reads -30.
    const Qt::Key key = value < fader->value() ? Qt::Key_Left : Qt::Key_Right;
    while (fader->value() != value)
        QTest::keyClick(fader, key);
}
