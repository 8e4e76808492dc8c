/*
 * Drives the main window Form1 against the fakes of TestPlatform. Each test writes files such as
 * Registry.dat into the platform's home, hands the platform over with take(), and keeps reading
 * the dialogs, players, timers, mixer, CD drives and tray through tp. Buttons are found by object
 * name and clicked. Fake timers are advanced by hand, and asynchronous results are awaited with
 * waitFor or QTRY_COMPARE. Two tests start the built program as a child process and check its exit
 * code, error output and the playlist file it leaves.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "testmedia.h"
#include "testplatform.h"
#include "platform/filenames.h"
#include "support/stalledreads.h"
#include "support/uiwatchdog.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QProcess>
#include <QTest>
#include <csignal>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace {

// Returns an empty array when the file cannot be opened, so a missing file compares unequal to any
// non-empty expected content.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(data);
}

} // namespace

class Form1Test : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startUpPlaysTheFirstEntryWithTheStartUpSound();
    void startUpWithoutPlaylistFile();
    void failingMixerCheckStopsStartUp();
    void hiddenPanelsAreReadyWhenStartUpEnds_data();
    void hiddenPanelsAreReadyWhenStartUpEnds();
    void exitWritesThePlaylist();
    void commaPathSurvivesShutdownAndStartUp();
    void fifoEntryNeitherFreezesNorStopsTheContinuousStep();
    void nameThatIsNotUtf8PlaysAndIsWrittenBack();
    void withoutADisplayTheProgramSaysSo();
    void sessionEndDuringTheMixerMessageKeepsThePlaylist();
    void loadAndSave();
    void loadErrors();
    void binaryListIsRefusedWithAShortMessage();
    void loadExpandsNestedListsAndNamesWhatGaveNothing();
    void loadFromAHungMountKeepsTheWindowAnswering();
    void deleteItemAndClear();
    void audioCdDetection_data();
    void audioCdDetection();
    void statusRefresh();
    void surfaceScalesProportionallyAndCentres();
    void keypadAndTimeTravelButtonLieOverAlbumArt();

private:
    QPushButton *button(Form1 &f, const char *name) { return NamedWidgets::find<QPushButton>(&f, QString::fromLatin1(name)); }
    QLabel *label(Form1 &f, const char *name) { return NamedWidgets::find<QLabel>(&f, QString::fromLatin1(name)); }
    PlaylistBox *playlist(Form1 &f) { return NamedWidgets::find<PlaylistBox>(&f, QStringLiteral("Playlist")); }
};

void Form1Test::startUpPlaysTheFirstEntryWithTheStartUpSound()
{
    TestPlatform tp;
    QStringList tracks;
    for (int i = 0; i < 3; ++i) {
        tracks << tp.path(QStringLiteral("track%1.wav").arg(i));
        // Three tracks, each written with a different last argument: 330, 440 and 550.
        QVERIFY(TestMedia::writeWav(tracks.last(), 3.0, 330 + 110 * i));
    }
    // The playlist file the start-up reads: each entry in double quotes and ended by CR LF.
    writeFile(tp.path(QStringLiteral("Registry.dat")),
              "\"" + tracks[0].toUtf8() + "\"\r\n\"" + tracks[1].toUtf8() + "\"\r\n\"" + tracks[2].toUtf8() + "\"\r\n");

    Form1 f(tp.take());
    QVERIFY(f.startUp());

    QCOMPARE(playlist(f)->entries(), tracks);
    QCOMPARE(playlist(f)->selectedIndex(), 0);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    QCOMPARE(f.model().jukeboxFile(), tracks[0]);
    QCOMPARE(tp.jukeboxPlayer->volume(), 100);
    // The start-up sound, ardane.wav in the test home, goes to the effects player while the
    // jukebox gets the first entry.
    QCOMPARE(tp.effectsPlayer->url(), tp.path(QStringLiteral("ardane.wav")));
    // Both really play: positions move on the sink's clock.
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2 && tp.effectsPlayer->currentPosition() > 0.2; }));
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    QCOMPARE(tp.effectsPlayer->playState(), MediaPlayer::PlayState::Playing);

    QVERIFY(playlist(f)->isVisibleTo(&f));
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer11")));
    QVERIFY(tp.dialogs->messages.isEmpty());
}

void Form1Test::startUpWithoutPlaylistFile()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // Without Registry.dat the list stays empty and the jukebox gets no URL, yet the start-up
    // sound still plays and no message appears.
    QCOMPARE(playlist(f)->count(), 0);
    QCOMPARE(tp.jukeboxPlayer->url(), QString());
    QVERIFY(waitFor([&] { return tp.effectsPlayer->currentPosition() > 0.1; }));
    QVERIFY(tp.dialogs->messages.isEmpty());
}

void Form1Test::failingMixerCheckStopsStartUp()
{
    TestPlatform tp;
    // A mixer that reports itself unavailable makes the start-up show one message and skip the
    // steps after it.
    tp.mixer->available = false;
    writeFile(tp.path(QStringLiteral("Registry.dat")), "\"/music/a.mp3\"\r\n");
    Form1 f(tp.take());
    QVERIFY(f.startUp());

    QCOMPARE(tp.dialogs->texts(), QStringList{"Mixer can not open."});
    QCOMPARE(tp.dialogs->messages.first().buttons, Dialogs::Buttons::Ok);
    // Steps after the check did not run: no playlist, no start-up sound, no clock timers.
    QCOMPARE(playlist(f)->count(), 0);
    QCOMPARE(tp.effectsPlayer->url(), QString());
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer1")));
    for (const char *hidden : {"Frame2", "Frame3", "Picture10", "Picture14"})
        QVERIFY2(!NamedWidgets::find(&f, QString::fromLatin1(hidden))->isVisibleTo(&f), hidden);
    for (const char *shown : {"Frame6", "Frame8", "Picture8", "Command33"})
        QVERIFY2(NamedWidgets::find(&f, QString::fromLatin1(shown))->isVisibleTo(&f), shown);

    // Command33 shows the panels that the skipped steps would have shown, and no second message
    // follows.
    QTest::mouseClick(button(f, "Command33"), Qt::LeftButton);
    for (const char *shown : {"Frame2", "Frame3", "Picture10", "Picture14", "Command35", "Command17"})
        QVERIFY2(NamedWidgets::find(&f, QString::fromLatin1(shown))->isVisibleTo(&f), shown);
    QCOMPARE(tp.dialogs->messages.size(), 1);
}

// The panels that stay hidden at start are built after the first entry is asked for, but
// before the start-up ends, whichever way it ends: in their places, the DJ panel over
// everything and the search panel just under the control strip.
void Form1Test::hiddenPanelsAreReadyWhenStartUpEnds_data()
{
    QTest::addColumn<bool>("mixer");
    QTest::newRow("whole start-up") << true;
    QTest::newRow("mixer check fails") << false;
}

void Form1Test::hiddenPanelsAreReadyWhenStartUpEnds()
{
    QFETCH(bool, mixer);
    TestPlatform tp;
    tp.mixer->available = mixer;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    QWidget *dashboard = NamedWidgets::find(&f, QStringLiteral("Picture1"));
    QList<QWidget *> stack;
    // A widget's children list runs bottom to top in stacking order. The last child is therefore
    // drawn over all the others, and an index one below the strip's puts the search panel directly
    // under the strip.
    for (QObject *child : dashboard->children())
        if (auto *w = qobject_cast<QWidget *>(child))
            stack << w;
    QWidget *dj = NamedWidgets::find(&f, QStringLiteral("Frame9"));
    QWidget *search = NamedWidgets::find(&f, QStringLiteral("Frame7"));
    QWidget *strip = NamedWidgets::find(&f, QStringLiteral("Picture8"));
    QCOMPARE(stack.last(), dj);
    QCOMPARE(stack.indexOf(search), stack.indexOf(strip) - 1);
    for (QWidget *hidden : {dj, search, NamedWidgets::find(&f, QStringLiteral("Frame5"))})
        QVERIFY2(!hidden->isVisibleTo(&f), qPrintable(hidden->objectName()));
    // Their controls are there, the way the dashboard's own are.
    for (const char *name : {"Meter", "Command47", "Command49", "LstV1", "Drive2"})
        QVERIFY2(f.findChild<QWidget *>(QString::fromLatin1(name)), name);
}

void Form1Test::exitWritesThePlaylist()
{
    TestPlatform tp;
    const QString registry = tp.path(QStringLiteral("Registry.dat"));
    {
        Form1 f(tp.take());
        QVERIFY(f.startUp());
        playlist(f)->appendEntries({"/music/a.mp3", "/music/b.mp3"});
        f.show();
        // Command4 closes the window and writes the playlist as quoted CR LF lines.
        QTest::mouseClick(button(f, "Command4"), Qt::LeftButton);
        QVERIFY(!f.isVisible());
        QCOMPARE(readFile(registry), QByteArray("\"/music/a.mp3\"\r\n\"/music/b.mp3\"\r\n"));
        // The sequence runs once: a later change is not written by a second close.
        playlist(f)->appendEntries({"/music/c.mp3"});
        // Neither this close nor the destructor at the end of the block writes the third entry.
        f.close();
    }
    QCOMPARE(readFile(registry), QByteArray("\"/music/a.mp3\"\r\n\"/music/b.mp3\"\r\n"));
}

void Form1Test::commaPathSurvivesShutdownAndStartUp()
{
    const QStringList entries{"/music/Earth, Wind & Fire/September.mp3", "/music/x.mp3"};
    TestPlatform tp;
    {
        Form1 f(tp.take());
        // No startUp here: shutDown alone writes Registry.dat from the two appended entries.
        playlist(f)->appendEntries(entries);
        f.shutDown();
    }
    TestPlatform again;
    // A second platform with a fresh home gets only the written file, so the entries can only come
    // from it.
    QFile::copy(tp.path(QStringLiteral("Registry.dat")), again.path(QStringLiteral("Registry.dat")));
    Form1 f(again.take());
    QVERIFY(f.startUp());
    QCOMPARE(playlist(f)->entries(), entries);
}

void Form1Test::fifoEntryNeitherFreezesNorStopsTheContinuousStep()
{
    TestPlatform tp;
    const QString fifo = tp.path(QStringLiteral("pipe.mp3"));
    const QString track = tp.path(QStringLiteral("after.wav"));
    // A named pipe with no writer as the first entry; a plain open of it for reading blocks until
    // a writer appears.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(TestMedia::writeWav(track, 2.0));
    writeFile(tp.path(QStringLiteral("Registry.dat")), "\"" + fifo.toUtf8() + "\"\r\n\"" + track.toUtf8() + "\"\r\n");

    UiWatchdog watchdog(30, "a FIFO as the first playlist entry");
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    QCOMPARE(tp.jukeboxPlayer->url(), fifo);
    // The player gives up on the pipe and reaches Stopped while the watchdog sees the window still
    // answering.
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->playState() == MediaPlayer::PlayState::Stopped; }));
    // Both modes run from the start: CONT once turns both off, once more continuous alone.
    QTest::mouseClick(button(f, "Command31"), Qt::LeftButton);
    QTest::mouseClick(button(f, "Command31"), Qt::LeftButton);
    // Advancing the fake timers by 1000 runs the continuous step, which moves the jukebox on to
    // the next entry.
    tp.timers->advance(1000);
    QCOMPARE(tp.jukeboxPlayer->url(), track);
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2; }));
}

void Form1Test::nameThatIsNotUtf8PlaysAndIsWrittenBack()
{
    TestPlatform tp;
    // Latin-1 bytes that are not valid UTF-8, appended to the home path's raw file-name bytes.
    const QByteArray name = QFile::encodeName(tp.home.path()) + "/Bj\xf6rk \xe9t\xe9.wav";
    const QString plain = tp.path(QStringLiteral("plain.wav"));
    QVERIFY(TestMedia::writeWav(plain, 2.0));
    // Renaming with raw bytes makes the name on disk exactly these bytes.
    QCOMPARE(::rename(QFile::encodeName(plain).constData(), name.constData()), 0);
    const QByteArray registry = "\"" + name + "\"\r\n";
    writeFile(tp.path(QStringLiteral("Registry.dat")), registry);
    {
        Form1 f(tp.take());
        QVERIFY(f.startUp());
        // FileNames::encode turns the player's URL back into bytes, and they must equal the name
        // on disk.
        QCOMPARE(FileNames::encode(tp.jukeboxPlayer->url()), name);
        QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2; }));
        f.shutDown();
    }
    // The shutdown writes the entry back byte for byte.
    QCOMPARE(readFile(tp.path(QStringLiteral("Registry.dat"))), registry);
    ::unlink(name.constData()); // a name the temporary folder's clean-up cannot spell
}

void Form1Test::withoutADisplayTheProgramSaysSo()
{
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With no display variables and no forced platform, the program finds no display to open.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(qEnvironmentVariable("VANTREL_ASSETS") + QStringLiteral("/vantrel"), {});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // The program ends normally, with exit code 1 and exactly this one line on standard error.
    QCOMPARE(program.exitCode(), 1);
    QCOMPARE(program.readAllStandardError().trimmed(),
             QByteArray("vantrel needs a graphical display: no X11 or Wayland display found"));
}

void Form1Test::sessionEndDuringTheMixerMessageKeepsThePlaylist()
{
    // The real program, with no sound server to find: the start-up stops at its message.
    TestPlatform tp;
    // Unquoted: a rewrite of the same entries would not give these bytes back.
    const QByteArray registry("/music/a.mp3\r\n/music/b.mp3\r\n");
    writeFile(tp.path(QStringLiteral("Registry.dat")), registry);
    // The binary is copied into the test home and run from there.
    QFile::copy(qEnvironmentVariable("VANTREL_ASSETS") + QStringLiteral("/vantrel"), tp.path(QStringLiteral("vantrel")));
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("VANTREL_AUDIO_SINK"));
    // The sound server address points at a socket path that nothing listens on.
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + tp.path(QStringLiteral("no-server")));
    // VANTREL_HOME points the program at the test home, where the Registry.dat above was written.
    env.insert(QStringLiteral("VANTREL_HOME"), tp.home.path());
    // The offscreen platform needs no display, and the CD device is a file that does not exist.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VANTREL_CD_DEVICE"), tp.path(QStringLiteral("none.cue")));
    program.setProcessEnvironment(env);
    program.start(tp.path(QStringLiteral("vantrel")), {});
    QVERIFY(program.waitForStarted());
    QTest::qWait(3000); // the message is up by now, or the start-up went on without it
    QCOMPARE(program.state(), QProcess::Running);
    ::kill(pid_t(program.processId()), SIGTERM);
    QVERIFY2(program.waitForFinished(10000), "SIGTERM did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(readFile(tp.path(QStringLiteral("Registry.dat"))), registry);
}

void Form1Test::loadAndSave()
{
    TestPlatform tp;
    Form1 f(tp.take());
    const QString list = tp.path(QStringLiteral("mine.Vtrl"));
    writeFile(list, "\"/m/a, b.mp3\"\r\n\"/m/c.mp3\"\r\n");

    // Each file dialog takes the next queued name. When the queue is empty the dialog returns no
    // name, which the later clicks treat as a cancel.
    tp.dialogs->files.enqueue(list);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    tp.dialogs->files.enqueue(list);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // Loading the same list twice appends it twice; QTRY_COMPARE waits because the entries arrive
    // after the click.
    QTRY_COMPARE(playlist(f)->entries(), (QStringList{"/m/a, b.mp3", "/m/c.mp3", "/m/a, b.mp3", "/m/c.mp3"}));
    const FileDialogRequest open = tp.dialogs->fileRequests.first();
    QCOMPARE(open.title, QStringLiteral("Load VTRL list."));
    // The program's own list type first, so it stays the default; then M3U and PLS.
    QCOMPARE(open.filter, QStringLiteral("Vantrel list Files|*.Vtrl|M3U playlists (*.m3u *.m3u8)|*.m3u;*.m3u8|"
                                         "PLS playlists (*.pls)|*.pls"));
    // The first load dialog opens with no file name.
    QCOMPARE(open.fileName, QString());

    // Cancelled save: nothing written.
    const QString saved = tp.path(QStringLiteral("saved.VTRL"));
    QTest::mouseClick(button(f, "Command27"), Qt::LeftButton);
    QVERIFY(!QFile::exists(saved));
    const FileDialogRequest cancelled = tp.dialogs->fileRequests.last();
    // The save dialog is prefilled with the last loaded list's name, uses VTRL as its default
    // extension and asks before overwriting.
    QCOMPARE(cancelled.fileName, list); // the previous dialog's name
    QCOMPARE(cancelled.defaultExtension, QStringLiteral("VTRL"));
    QVERIFY(cancelled.promptOverwrite);

    tp.dialogs->files.enqueue(saved);
    QTest::mouseClick(button(f, "Command27"), Qt::LeftButton);
    // All four entries are written in the quoted CR LF form.
    QCOMPARE(readFile(saved), QByteArray("\"/m/a, b.mp3\"\r\n\"/m/c.mp3\"\r\n\"/m/a, b.mp3\"\r\n\"/m/c.mp3\"\r\n"));
    QVERIFY(tp.dialogs->messages.isEmpty());

    // The chosen file's extension picks the format, both ways.
    const QString m3u = tp.path(QStringLiteral("out.m3u8"));
    QTest::mouseClick(button(f, "Command28"), Qt::LeftButton); // CLEAR
    tp.dialogs->files.enqueue(list);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    QTRY_COMPARE(playlist(f)->count(), 2);
    tp.dialogs->files.enqueue(m3u);
    QTest::mouseClick(button(f, "Command27"), Qt::LeftButton);
    // An .m3u8 name gives the extended M3U form: a header, then an EXTINF line with duration -1
    // and the base name without its extension (here "a, b"), then the path.
    QVERIFY(readFile(m3u).startsWith("#EXTM3U\n#EXTINF:-1,a, b\n/m/a, b.mp3\n"));
    QTest::mouseClick(button(f, "Command28"), Qt::LeftButton);
    tp.dialogs->files.enqueue(m3u);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // After CLEAR, loading that M3U back gives the same two entries.
    QTRY_COMPARE(playlist(f)->entries(), (QStringList{"/m/a, b.mp3", "/m/c.mp3"}));
}

void Form1Test::loadErrors()
{
    TestPlatform tp;
    Form1 f(tp.take());
    tp.dialogs->files.enqueue(tp.path(QStringLiteral("gone.Vtrl")));
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // A missing list gives one message, "File Not Found", titled Error.
    QTRY_COMPARE(tp.dialogs->texts(), QStringList{"File Not Found"});
    QCOMPARE(tp.dialogs->messages.last().title, QStringLiteral("Error"));

    // A huge line: what came before it stays, and the error is reported.
    const QString huge = tp.path(QStringLiteral("huge.Vtrl"));
    // A line of 1 << 20 = 1048576 'z' bytes between two entries: the first entry stays, the one
    // after is dropped, and a second message reports the error.
    writeFile(huge, "\"/m/first.mp3\"\r\n" + QByteArray(1 << 20, 'z') + "\r\n\"/m/after.mp3\"\r\n");
    tp.dialogs->files.enqueue(huge);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    QTRY_COMPARE(playlist(f)->entries(), QStringList{"/m/first.mp3"});
    QCOMPARE(tp.dialogs->messages.size(), 2);

    // Cancelled: nothing happens.
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    QCOMPARE(tp.dialogs->messages.size(), 2);
}

// A binary file given as a list would make thousands of garbage entries and a message box
// taller than the screen; it is refused whole, and any message lists a few names at most.
void Form1Test::binaryListIsRefusedWithAShortMessage()
{
    TestPlatform tp;
    QByteArray binary;
    quint32 x = 99;
    for (int i = 0; i < (1 << 20); ++i) {
        // A fixed-seed linear congruential step; the top byte of each state gives 1 MiB of bytes
        // that are the same on every run.
        x = x * 1103515245u + 12345u;
        binary += char(x >> 24);
    }
    const QString m3u = tp.path(QStringLiteral("junk.m3u"));
    const QString vtrl = tp.path(QStringLiteral("junk.Vtrl"));
    writeFile(m3u, binary);
    writeFile(vtrl, binary);
    QByteArray unkeepable; // text, but every name holds a quote and a comma
    for (int i = 0; i < 12; ++i)
        unkeepable += "/m/say \"hi\", " + QByteArray::number(i) + ".mp3\n";
    const QString odd = tp.path(QStringLiteral("odd.m3u"));
    writeFile(odd, unkeepable);

    Form1 f(tp.take());
    UiWatchdog watchdog(20, "a binary file given as a list");
    tp.dialogs->files.enqueue(m3u);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // The message names the file by its base name only.
    QTRY_COMPARE(tp.dialogs->texts(), QStringList{"junk.m3u is not a playlist."});
    QCOMPARE(tp.dialogs->messages.last().title, QStringLiteral("Error"));
    QCOMPARE(playlist(f)->count(), 0);

    // From the command line, a second start or a drop.
    f.playlistAdder().add({m3u, vtrl}, tp.home.path(), PlaylistAdder::Start::No);
    // Both files give one message, which lists each full path with its reason.
    QCOMPARE(tp.dialogs->texts().last(), "These were left out:\n" + m3u + " (not a playlist)\n" + vtrl + " (not a playlist)");
    QCOMPARE(playlist(f)->count(), 0);

    f.playlistAdder().add({odd}, tp.home.path(), PlaylistAdder::Start::No);
    const QStringList lines = tp.dialogs->texts().last().split(u'\n');
    // Seven lines: the heading, five names, and "and 7 more" for the remaining 12 - 5 = 7.
    QCOMPARE(lines.size(), 7);
    QCOMPARE(lines.at(0), QStringLiteral("These were left out:"));
    QCOMPARE(lines.at(1), QStringLiteral("/m/say \"hi\", 0.mp3 (cannot be kept in a playlist)"));
    QCOMPARE(lines.at(6), QStringLiteral("and 7 more"));
    QCOMPARE(playlist(f)->count(), 0);
}

void Form1Test::loadExpandsNestedListsAndNamesWhatGaveNothing()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(QDir().mkpath(tp.path(QStringLiteral("sub"))));
    // top.m3u holds a double, a nested PLS and a list that does not exist, while child.pls refers
    // back to top.m3u.
    writeFile(tp.path(QStringLiteral("top.m3u")), "a.mp3\nsub/child.pls\ngone.m3u8\na.mp3\n");
    writeFile(tp.path(QStringLiteral("sub/child.pls")), "[playlist]\nFile1=b.mp3\nFile2=../top.m3u\n");
    writeFile(tp.path(QStringLiteral("radio.m3u")), "http://radio.example/stream\n");
    writeFile(tp.path(QStringLiteral("empty.Vtrl")), "");

    tp.dialogs->files << tp.path(QStringLiteral("top.m3u"));
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // Entries in place; LOAD keeps doubles, as it does for any list.
    QTRY_COMPARE(playlist(f)->entries(), (QStringList{tp.path(QStringLiteral("a.mp3")), tp.path(QStringLiteral("sub/b.mp3")),
                                                  tp.path(QStringLiteral("a.mp3"))}));
    // Relative names resolve against the folder of the list that holds them, as sub/b.mp3 shows.
    // The loop back to top.m3u adds nothing and is not reported; only the missing list is named.
    QCOMPARE(tp.dialogs->texts(), QStringList{"These were left out:\n" + tp.path(QStringLiteral("gone.m3u8")) + " (not found)"});

    // Two names queued: this click takes radio.m3u and the next one empty.Vtrl.
    tp.dialogs->files << tp.path(QStringLiteral("radio.m3u")) << tp.path(QStringLiteral("empty.Vtrl"));
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // A list holding only a stream URL gives no entries and is reported as having nothing to play.
    QTRY_COMPARE(tp.dialogs->texts().last(), "These were left out:\n" + tp.path(QStringLiteral("radio.m3u")) + " (nothing to play)");
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton); // the program's own empty list: silent
    // Lists land in the order they were loaded: once this one is in, the empty one was too.
    writeFile(tp.path(QStringLiteral("one.Vtrl")), "\"/m/z.mp3\"\r\n");
    tp.dialogs->files << tp.path(QStringLiteral("one.Vtrl"));
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // The three earlier entries plus the one in one.Vtrl, and still only two messages.
    QTRY_COMPARE(playlist(f)->count(), 4);
    QCOMPARE(tp.dialogs->texts().size(), 2);
}

// A list on a network mount that stopped answering: LOAD returns at once, the window goes
// on, and the entries come when the read ends, after what the user added meanwhile.
void Form1Test::loadFromAHungMountKeepsTheWindowAnswering()
{
    TestPlatform tp;
    Form1 f(tp.take());
    const QString list = tp.path(QStringLiteral("far.Vtrl"));
    writeFile(list, "\"/m/one.mp3\"\r\n\"/m/two.mp3\"\r\n");
    StalledReads hung;
    UiWatchdog watchdog(15, "LOAD of a list on a hung mount");
    tp.dialogs->files.enqueue(list);
    QTest::mouseClick(button(f, "Command26"), Qt::LeftButton);
    // stuck() reaching 1 shows that the read of the list is blocked.
    QTRY_COMPARE(hung.stuck(), 1);
    // The event loop keeps running: more than 10 heartbeats during heartbeatsDuring(100) while the
    // read hangs.
    QVERIFY(heartbeatsDuring(100) > 10);
    QCOMPARE(playlist(f)->count(), 0);
    playlist(f)->appendEntries({QStringLiteral("/m/meanwhile.mp3")});
    hung.release();
    // The entries from the released read are appended after the one added meanwhile.
    QTRY_COMPARE(playlist(f)->entries(), (QStringList{"/m/meanwhile.mp3", "/m/one.mp3", "/m/two.mp3"}));
    QVERIFY(tp.dialogs->messages.isEmpty());
}

void Form1Test::deleteItemAndClear()
{
    TestPlatform tp;
    Form1 f(tp.take());
    PlaylistBox *list = playlist(f);
    list->appendEntries({"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"});

    QTest::mouseClick(button(f, "Command29"), Qt::LeftButton);
    // DELETE with nothing selected shows a warning and removes nothing.
    QCOMPARE(tp.dialogs->texts(), QStringList{"No file selected"});
    QCOMPARE(tp.dialogs->messages.last().icon, Dialogs::Icon::Warning);

    f.model().setJukeboxFile(QStringLiteral("/m/b.mp3"));
    list->select(1);
    QTest::mouseClick(button(f, "Command29"), Qt::LeftButton);
    QCOMPARE(list->entries(), (QStringList{"/m/a.mp3", "/m/c.mp3"}));
    // Deleting the selected entry clears the selection, and because it was the jukebox file, the
    // model's jukebox file is cleared too.
    QCOMPARE(list->selectedIndex(), -1);
    QCOMPARE(f.model().jukeboxFile(), QString());

    // With nothing selected, NEXT plays the first entry.
    QTest::mouseClick(button(f, "Command21"), Qt::LeftButton);
    QCOMPARE(list->selectedIndex(), 0);
    QCOMPARE(tp.jukeboxPlayer->url(), QStringLiteral("/m/a.mp3"));

    // CLEAR empties the list and clears the jukebox file, whatever it held.
    f.model().setJukeboxFile(QStringLiteral("x"));
    QTest::mouseClick(button(f, "Command28"), Qt::LeftButton);
    QCOMPARE(list->count(), 0);
    QCOMPARE(f.model().jukeboxFile(), QString());
}

void Form1Test::audioCdDetection_data()
{
    QTest::addColumn<QStringList>("drives");
    QTest::addColumn<QStringList>("audio");
    QTest::addColumn<QString>("drive3");
    QTest::addColumn<QString>("status");
    QTest::newRow("no CD") << QStringList{"/dev/sr0"} << QStringList{} << "/dev/sr0" << "Load CD";
    QTest::newRow("no drives") << QStringList{} << QStringList{} << "" << "Load CD";
    // When exactly one drive holds an audio CD, that drive is chosen and the status reads Music
    // CD.
    QTest::newRow("second drive") << QStringList{"/dev/sr0", "/dev/sr1"} << QStringList{"/dev/sr1"} << "/dev/sr1"
                                  << "Music CD";
    // With two audio drives the later one, sr1, is chosen over sr0.
    QTest::newRow("last of two wins") << QStringList{"/dev/sr0", "/dev/sr1", "/dev/sr2"}
                                      << QStringList{"/dev/sr0", "/dev/sr1"} << "/dev/sr1" << "Music CD";
}

void Form1Test::audioCdDetection()
{
    QFETCH(QStringList, drives);
    QFETCH(QStringList, audio);
    QFETCH(QString, drive3);
    QFETCH(QString, status);
    TestPlatform tp;
    tp.cdDrives->all = drives;
    tp.cdDrives->audio = audio;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // The test waits for the CD scan to finish before reading its result.
    QVERIFY(waitFor([&] { return !f.scanningForCd(); }));
    QCOMPARE(f.model().cdDrive(), drive3);
    QCOMPARE(label(f, "Label31")->text(), status);
    // The tray icon is added once in every row.
    QCOMPARE(tp.tray->added, 1);
}

void Form1Test::statusRefresh()
{
    TestPlatform tp;
    Form1 f(tp.take());
    tp.jukeboxPlayer->setUrl(QStringLiteral("/m/missing.mp3"));
    // At 999 the status refresh has not run yet. One more unit makes it copy the player's URL into
    // the model, even for a file that does not exist.
    tp.timers->advance(999);
    QCOMPARE(f.model().jukeboxFile(), QString());
    tp.timers->advance(1);
    QCOMPARE(f.model().jukeboxFile(), QStringLiteral("/m/missing.mp3"));
    // The kernel's machine name, which the status text must agree with.
    utsname machine{};
    QVERIFY(uname(&machine) == 0);
    // Machine names mapped to the word size the status text should show; an unknown name skips the
    // test.
    const QHash<QByteArray, QString> bits{{"x86_64", "64"}, {"aarch64", "64"}, {"ppc64le", "64"},
                                          {"riscv64", "64"}, {"i686", "32"}, {"i386", "32"}, {"armv7l", "32"}};
    if (!bits.contains(machine.machine))
        QSKIP("a machine this test does not know");
    QCOMPARE(f.model().bitnessText(), bits.value(machine.machine));
}

void Form1Test::surfaceScalesProportionallyAndCentres()
{
    TestPlatform tp;
    Form1 f(tp.take());
    f.resize(1920, 1080);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    QWidget *surface = NamedWidgets::find(&f, QStringLiteral("Picture1"));
    // 1080 px high limits the scale: 11550 twips -> 1080 px, so 15330 twips across are
    // 1433.45 px, centred in 1920.
    QCOMPARE(surface->height(), 1080);
    QCOMPARE(surface->width(), 1433);
    QCOMPARE(surface->x(), 243);
    // Frame2 at 1200, 240 twips, 12855 x 1860: its edges at 112.2, 22.4, 1314.2 and 196.4 px
    // round to the nearest pixel each.
    QWidget *frame2 = NamedWidgets::find(&f, QStringLiteral("Frame2"));
    // Width and height are the differences of the rounded edges: 1314 − 112 = 1202 and 196 − 22 =
    // 174.
    QCOMPARE(frame2->geometry(), QRect(112, 22, 1202, 174));
}

void Form1Test::keypadAndTimeTravelButtonLieOverAlbumArt()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    tp.timers->advance(1000); // the status refresh shows the keypad
    QWidget *surface = NamedWidgets::find(&f, QStringLiteral("Picture1"));
    QVERIFY(NamedWidgets::find(&f, QStringLiteral("Frame6"))->isVisible());
    for (const char *name : {"letter0", "letter9", "Command3", "Command8"}) {
        QWidget *w = NamedWidgets::find(&f, QString::fromLatin1(name));
        QVERIFY2(w && w->isVisible(), name);
        // childAt at the widget's centre returns the widget itself, so nothing, album art
        // included, lies over it there.
        QCOMPARE(surface->childAt(w->mapTo(surface, w->rect().center())), w);
    }
}

QTEST_MAIN(Form1Test)
#include "form1test.moc"
