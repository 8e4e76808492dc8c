/*
 * Exercises PlaylistCommands and SpokenHelp on a JukeboxFixture, which supplies the playlist, the
 * model, the dialogs and a media player without the main window. Each test acts through a command
 * object and then reads the playlist, the model's current jukebox file and the player to see what
 * changed.
 */
#include "jukebox/playlistcommands.h"
#include "jukebox/spokenhelp.h"
#include "jukeboxfixture.h"

#include <QTest>

class PlaylistCommandsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void deleteItem();
    void clearAndClick();
    void helpTakesThePlayerAndKeepsTheSelection();
};

void PlaylistCommandsTest::deleteItem()
{
    JukeboxFixture f;
    PlaylistCommands commands(f.jukebox);
    f.playlist.appendEntries({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
    f.model.setJukeboxFile(QStringLiteral("/m/b.mp3"));

    // With no selection, deleting only shows a message and leaves the list and the current file
    // alone.
    commands.deleteItem();
    QCOMPARE(f.dialogs.texts(), QStringList{QStringLiteral("No file selected")});
    QCOMPARE(f.playlist.count(), 2);
    QCOMPARE(f.model.jukeboxFile(), QStringLiteral("/m/b.mp3"));

    f.playlist.select(1);
    // Deleting the selected entry removes it and leaves nothing selected; the model's current
    // file, here that entry, is cleared.
    commands.deleteItem();
    QCOMPARE(f.playlist.entries(), QStringList{QStringLiteral("/m/a.mp3")});
    QCOMPARE(f.playlist.selectedIndex(), -1);
    QCOMPARE(f.model.jukeboxFile(), QString());
}

void PlaylistCommandsTest::clearAndClick()
{
    JukeboxFixture f;
    PlaylistCommands commands(f.jukebox);
    f.playlist.appendEntries({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
    f.media.setUrl(QStringLiteral("/m/a.mp3"));

    // A click selects; the current file stays the one the player has.
    commands.click(1);
    QCOMPARE(f.playlist.selectedIndex(), 1);
    QCOMPARE(f.model.jukeboxFile(), QStringLiteral("/m/a.mp3"));
    QCOMPARE(f.media.url(), QStringLiteral("/m/a.mp3"));

    // Clearing empties the list and clears the current file.
    commands.clear();
    QCOMPARE(f.playlist.count(), 0);
    QCOMPARE(f.model.jukeboxFile(), QString());
}

void PlaylistCommandsTest::helpTakesThePlayerAndKeepsTheSelection()
{
    JukeboxFixture f;
    SpokenHelp help(f.jukebox);
    f.playlist.appendEntries({QStringLiteral("/m/a.mp3"), QStringLiteral("/m/b.mp3")});
    f.playlist.select(1);
    f.media.setUrl(QStringLiteral("/m/b.mp3"));
    f.media.setEnabled(false);

    // Help takes over the player, turning it on and playing its own file, yet leaves the playlist
    // selection where it was.
    help.play();
    QCOMPARE(f.media.url(), SpokenHelp::path());
    QCOMPARE(f.media.state, MediaPlayer::PlayState::Playing);
    QVERIFY(f.media.enabled());
    QCOMPARE(f.playlist.selectedIndex(), 1);
    QCOMPARE(f.model.jukeboxFile(), QStringLiteral("/m/b.mp3")); // the file before, until the status refresh
}

QTEST_MAIN(PlaylistCommandsTest)
#include "playlistcommandstest.moc"
