/*
 * Tests drag-and-drop onto the playlist of a started, shown main window, using real files written
 * into the TestPlatform's folder. The drop helper sends a drag-enter and then a drop to the list's
 * viewport, so acceptance is decided by the list's own event handling. Tests then compare the
 * list's entries and the messages ScriptedDialogs recorded. Folders give their files in name order
 * up to PlaylistAdder::kMaxFolderFiles, playlists give their entries, and whatever yields nothing
 * is named in one warning.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/playlistadder.h"
#include "jukebox/playlistbox.h"
#include "support/namedwidgets.h"
#include "scripteddialogs.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <algorithm>

class PlaylistDropTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void droppedFilesFoldersAndListsAreAdded();
    void dropWithoutFilesIsRefused();
    void hugeFolderGivesItsFirstFilesInNameOrderAndSaysHowManyWereLeftOut();
    void whatGaveNothingIsNamedInOneMessage();

private:
    // Drags `data` over the playlist and lets go, as a file manager does; true when accepted.
    static bool drop(PlaylistBox *list, QMimeData *data)
    {
        // The viewport's centre is on the list whether or not rows are there.
        const QPoint at = list->viewport()->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &enter);
        // A refused drag-enter means no drop is sent, as with a real drag.
        if (!enter.isAccepted())
            return false;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &dropped);
        return dropped.isAccepted();
    }
};

void PlaylistDropTest::droppedFilesFoldersAndListsAreAdded()
{
    TestPlatform tp;
    const QString album = tp.path(QStringLiteral("album"));
    QVERIFY(QDir().mkpath(album));
    // b.wav is written before a.wav, so name order differs from writing order.
    QVERIFY(TestMedia::writeWav(album + QStringLiteral("/b.wav"), 1));
    QVERIFY(TestMedia::writeWav(album + QStringLiteral("/a.wav"), 1));
    QVERIFY(TestMedia::writeWav(tp.path(QStringLiteral("single.wav")), 1));
    QFile list(tp.path(QStringLiteral("mix.m3u8")));
    QVERIFY(list.open(QIODevice::WriteOnly));
    // Names single.wav and album/a.wav relative to the list's own folder.
    list.write("#EXTM3U\n#EXTINF:1,Single\nsingle.wav\nalbum/a.wav\n");
    list.close();

    Form1 form(tp.take());
    form.startUp();
    form.show();
    PlaylistBox *playlist = NamedWidgets::find<PlaylistBox>(&form, QStringLiteral("Playlist"));
    playlist->appendEntries({album + QStringLiteral("/a.wav")}); // already there: kept once, in its place

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(album), QUrl::fromLocalFile(tp.path(QStringLiteral("mix.m3u8")))});
    // The folder gives a.wav and b.wav in name order, a.wav merging with the entry already there;
    // the list's album/a.wav merges as well, so only single.wav is new.
    QVERIFY(drop(playlist, &data));
    QCOMPARE(playlist->entries(), (QStringList{album + QStringLiteral("/a.wav"), album + QStringLiteral("/b.wav"),
                                               tp.path(QStringLiteral("single.wav"))}));
    // Dropping adds; it does not start anything.
    QCOMPARE(form.model().jukeboxFile(), QString());
}

void PlaylistDropTest::dropWithoutFilesIsRefused()
{
    TestPlatform tp;
    Form1 form(tp.take());
    form.startUp();
    form.show();
    PlaylistBox *playlist = NamedWidgets::find<PlaylistBox>(&form, QStringLiteral("Playlist"));

    QMimeData text;
    text.setText(QStringLiteral("/etc/passwd"));
    // Plain text naming a path and a web address are both refused at drag-enter.
    QVERIFY(!drop(playlist, &text));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/song.mp3"))});
    QVERIFY(!drop(playlist, &web));
    QCOMPARE(playlist->count(), 0);
}

void PlaylistDropTest::hugeFolderGivesItsFirstFilesInNameOrderAndSaysHowManyWereLeftOut()
{
    TestPlatform tp;
    const QString folder = tp.path(QStringLiteral("everything"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/sub")));
    // Names made in an order of their own, so the disk's order is not name order.
    constexpr int kExtra = 7;
    const int total = PlaylistAdder::kMaxFolderFiles + kExtra;
    QStringList expected;
    for (int i = 0; i < total; ++i) {
        // Multiplying by 7919 modulo total scrambles the order of creation; every tenth number
        // goes into sub/, so the walk must descend.
        const int n = int((qint64(i) * 7919) % total);
        const QString name = (n % 10 == 0 ? QStringLiteral("/sub/") : QStringLiteral("/"))
                             + QStringLiteral("t%1.mp3").arg(n, 6, 10, QLatin1Char('0'));
        QFile f(folder + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        expected << folder + name;
    }
    // Case-insensitive order over whole paths puts /sub/... before /t..., so sub's files come
    // first; the list is then cut to the limit.
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    expected.resize(PlaylistAdder::kMaxFolderFiles);
    // Kept before take(), since the Platform moves on to the window.
    ScriptedDialogs *dialogs = tp.dialogs;

    Form1 form(tp.take());
    form.startUp();
    form.show();
    PlaylistBox *playlist = NamedWidgets::find<PlaylistBox>(&form, QStringLiteral("Playlist"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(folder)});
    QVERIFY(drop(playlist, &data));
    QCOMPARE(playlist->count(), PlaylistAdder::kMaxFolderFiles);
    QCOMPARE(playlist->entries(), expected);
    // Exactly one message, naming the 7 files past the limit.
    QCOMPARE(dialogs->messages.size(), 1);
    QVERIFY2(dialogs->messages.first().text.contains(QStringLiteral("%1 more were left out").arg(kExtra)),
             qPrintable(dialogs->messages.first().text));
}

void PlaylistDropTest::whatGaveNothingIsNamedInOneMessage()
{
    TestPlatform tp;
    QVERIFY(TestMedia::writeWav(tp.path(QStringLiteral("real.wav")), 1));
    QVERIFY(QDir().mkpath(tp.path(QStringLiteral("empty"))));
    QFile streams(tp.path(QStringLiteral("streams.m3u")));
    QVERIFY(streams.open(QIODevice::WriteOnly));
    // Two web lines and a .pls that does not exist, so the list gives nothing it can play.
    streams.write("http://radio.example/one\nhttps://radio.example/two\nmissing-child.pls\n");
    streams.close();
    ScriptedDialogs *dialogs = tp.dialogs;

    Form1 form(tp.take());
    form.startUp();
    form.show();
    PlaylistBox *playlist = NamedWidgets::find<PlaylistBox>(&form, QStringLiteral("Playlist"));
    // Messages from start-up are set aside; only those the drop adds are compared.
    const QStringList before = dialogs->texts();

    QMimeData data;
    const QString gone = tp.path(QStringLiteral("gone.wav"));
    data.setUrls({QUrl::fromLocalFile(gone), QUrl::fromLocalFile(tp.path(QStringLiteral("streams.m3u"))),
                  QUrl::fromLocalFile(tp.path(QStringLiteral("real.wav"))),
                  QUrl::fromLocalFile(tp.path(QStringLiteral("empty")))});
    QVERIFY(drop(playlist, &data));
    QCOMPARE(playlist->entries(), QStringList{tp.path(QStringLiteral("real.wav"))});
    // One message names what gave nothing in the drop's order; the list's missing child follows
    // right after the list, its path taken relative to the list's folder, and the web lines are
    // not named.
    QCOMPARE(dialogs->texts().mid(before.size()),
             QStringList{QStringLiteral("These were left out:\n") + gone + QStringLiteral(" (not found)\n")
                         + tp.path(QStringLiteral("streams.m3u")) + QStringLiteral(" (nothing to play)\n")
                         + tp.path(QStringLiteral("missing-child.pls")) + QStringLiteral(" (not found)\n")
                         + tp.path(QStringLiteral("empty")) + QStringLiteral(" (nothing to play)")});
    QCOMPARE(dialogs->messages.last().icon, Dialogs::Icon::Warning);
}

QTEST_MAIN(PlaylistDropTest)
#include "playlistdroptest.moc"
