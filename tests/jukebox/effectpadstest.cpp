/*
 * Checks the DJ panel's ten effect pads and the help button on the real window built over a test
 * platform. The layout test only builds the window and compares each pad's parent, caption and
 * design rectangle; the others write tones and a playlist file into the program folder, start the
 * window and watch the jukebox and effects players. All pads share the one effects player, so each
 * press replaces what it plays while the jukebox goes on underneath. Help plays instructions.mp3
 * on the jukebox player, and the model only records that file at the next timer refresh.
 */
#include "app/form1.h"
#include "model/form1model.h"
#include "jukebox/effectpads.h"
#include "jukebox/playlistbox.h"
#include "platform/designsurface.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

QPushButton *button(Form1 &f, const char *name) { return NamedWidgets::find<QPushButton>(&f, QString::fromLatin1(name)); }

// Writes a playlist file of `count` tones of `seconds` each into the program folder.
QStringList writePlaylist(TestPlatform &tp, int count, double seconds)
{
    QStringList tracks;
    QByteArray registry;
    for (int i = 0; i < count; ++i) {
        tracks << tp.path(QStringLiteral("track%1.wav").arg(i));
        // Each track gets its own pitch, 330 Hz plus 55 Hz per index: track0 is 330 Hz, track2 440
        // Hz.
        if (!TestMedia::writeWav(tracks.last(), seconds, 330 + 55 * i))
            return {};
        // The playlist file holds one quoted path per line, CRLF-ended, in track order.
        registry += "\"" + tracks.last().toUtf8() + "\"\r\n";
    }
    QFile f(tp.path(QStringLiteral("Registry.dat")));
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(registry);
    return tracks;
}

} // namespace

class EffectPadsTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void padsLieInTwoRowsAcrossTheBottomOfTheDjPanel();
    void padCutsOffThePreviousPadAndLeavesTheTrack();
    void helpWithoutPlaylistPlaysTheInstructions();
    void helpReplacesTheTrackAndContinuousGoesOn();
};

void EffectPadsTest::padsLieInTwoRowsAcrossTheBottomOfTheDjPanel()
{
    TestPlatform tp;
    Form1 f(tp.take());
    f.finishBuilding(); // no start-up: the DJ panel is built here
    // Names in row order, matching caption index r * 5 + c: row 1, column 3 is Command58, index 8,
    // "Spin Back".
    const char *const rows[2][5] = {{"Command49", "Command50", "Command52", "Command53", "Command54"},
                                    {"Command55", "Command56", "Command57", "Command58", "Command59"}};
    const QStringList captions{"Countdown 5-4-3-2-1", "THX Sound Effect", "Turns Me On", "Lightning Storm",
                               "Dont Fuck With The dj", "Thunder", "Punching Sound", "Fire Truck", "Spin Back",
                               "I Know Your Gonna Dig This"};
    QWidget *djPanel = NamedWidgets::find(&f, QStringLiteral("Frame9"));
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 5; ++c) {
            QPushButton *pad = button(f, rows[r][c]);
            QVERIFY2(pad && pad->parentWidget() == djPanel, rows[r][c]);
            QCOMPARE(pad->text(), captions[r * 5 + c]);
            // The design rectangle is in the same units as the fixed bounds below, so the check
            // does not depend on the window's pixel size.
            const QRect rect = DesignSurface::designRect(pad);
            // Below the cross-fader, Auto DJ and recording clock, inside the panel.
            QVERIFY(rect.top() > 9400 && rect.bottom() < 11565 && rect.left() >= 0 && rect.right() < 15480);
            // Each pad starts right of its left neighbour's right edge, so a row runs left to
            // right without overlap.
            if (c > 0)
                QVERIFY(rect.left() > DesignSurface::designRect(button(f, rows[r][c - 1])).right());
            // Likewise each second-row pad lies wholly below the pad above it.
            if (r > 0)
                QVERIFY(rect.top() > DesignSurface::designRect(button(f, rows[r - 1][c])).bottom());
        }
}

void EffectPadsTest::padCutsOffThePreviousPadAndLeavesTheTrack()
{
    TestPlatform tp;
    const QStringList tracks = writePlaylist(tp, 1, 20);
    QVERIFY(!tracks.isEmpty());
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    MediaPlayer *pads = tp.effectsPlayer;
    // Both must be under way first: the playlist track on the jukebox and the start-up sound on
    // the effects player.
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2 && pads->currentPosition() > 0.2; }));

    // The start-up sound is cut off by the first pad.
    QTest::mouseClick(button(f, "Command55"), Qt::LeftButton);
    QCOMPARE(pads->url(), tp.path(QStringLiteral("Thunder.mp3")));
    QVERIFY(waitFor([&] { return pads->currentPosition() > 0.6; }));
    // Kept so the second press can be shown to start Thunder over rather than carry on: reached
    // 0.65, then a reading of 0.1 passes.
    const double reached = pads->currentPosition();

    // Thunder again: from its start.
    QTest::mouseClick(button(f, "Command55"), Qt::LeftButton);
    QVERIFY(waitFor([&] { return pads->playState() == MediaPlayer::PlayState::Playing && pads->currentPosition() > 0.05; }));
    QVERIFY2(pads->currentPosition() < reached, qPrintable(QString::number(pads->currentPosition())));

    QTest::mouseClick(button(f, "Command58"), Qt::LeftButton);
    QCOMPARE(pads->url(), tp.path(QStringLiteral("Spin Back.mp3")));
    QVERIFY(waitFor([&] { return pads->playState() == MediaPlayer::PlayState::Playing && pads->currentPosition() > 0.1; }));

    // The jukebox went on under the effects.
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[0]);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    const double track = tp.jukeboxPlayer->currentPosition();
    // A position that keeps moving shows the track really plays, not just that its state reads
    // Playing.
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > track + 0.2; }));
}

void EffectPadsTest::helpWithoutPlaylistPlaysTheInstructions()
{
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    // As after STOP; pressing help must enable the player again.
    tp.jukeboxPlayer->setEnabled(false);

    QTest::mouseClick(button(f, "Command34"), Qt::LeftButton);
    QCOMPARE(tp.jukeboxPlayer->url(), tp.path(QStringLiteral("instructions.mp3")));
    QVERIFY(tp.jukeboxPlayer->enabled());
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.3; }));
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);

    // Right after the click the model still holds no file; one second of virtual timers brings the
    // refresh that records instructions.mp3.
    QCOMPARE(f.model().jukeboxFile(), QString());
    tp.timers->advance(1000);
    QCOMPARE(f.model().jukeboxFile(), tp.path(QStringLiteral("instructions.mp3")));
}

void EffectPadsTest::helpReplacesTheTrackAndContinuousGoesOn()
{
    TestPlatform tp;
    const QStringList tracks = writePlaylist(tp, 5, 30);
    QVERIFY(!tracks.isEmpty());
    // Short instructions, so the test need not listen to the whole of the real ones.
    const QString help = tp.path(QStringLiteral("instructions.mp3"));
    // The real file is removed, then a one-second 880 Hz one is encoded in its place.
    QFile::remove(help);
    QVERIFY(TestMedia::encode(help, TestMedia::Format::Mp3, 1.0, 880));

    Form1 f(tp.take());
    QVERIFY(f.startUp());
    auto *list = NamedWidgets::find<PlaylistBox>(&f, QStringLiteral("Playlist"));
    // CONT twice: at start both modes are on; the first press turns both off.
    QTest::mouseClick(button(f, "Command31"), Qt::LeftButton);
    QTest::mouseClick(button(f, "Command31"), Qt::LeftButton);
    // Timer13 on and Timer12 off is how the test reads continuous mode alone after the two
    // presses.
    QVERIFY(f.timers().isEnabled(QStringLiteral("Timer13")));
    QVERIFY(!f.timers().isEnabled(QStringLiteral("Timer12")));

    // Track 3 plays.
    list->scrollTo(list->model()->index(2, 0));
    const QPoint entry = list->entryRect(2).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, entry);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, entry);
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[2]);
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2; }));

    QTest::mouseClick(button(f, "Command34"), Qt::LeftButton);
    QCOMPARE(tp.jukeboxPlayer->url(), help);
    // The help does not move the selection, so the continuous step still counts from track 3.
    QCOMPARE(list->selectedIndex(), 2);
    QCOMPARE(f.model().jukeboxFile(), tracks[2]); // the file before the help, until the status refresh

    // The continuous step waits while the help plays, then goes on with track 4.
    bool helpHeard = false;
    // Each poll moves the virtual timers 100 ms so the continuous step can run; helpHeard proves
    // the help really played before the track changed, within 10 s for a one-second help.
    QVERIFY(waitFor([&] {
        tp.timers->advance(100);
        if (tp.jukeboxPlayer->url() == help && tp.jukeboxPlayer->currentPosition() > 0.3)
            helpHeard = true;
        return tp.jukeboxPlayer->url() != help;
    }, 10000));
    QVERIFY(helpHeard);
    // The step goes on from the selected entry, index 2, to index 3, not back to the first track.
    QCOMPARE(tp.jukeboxPlayer->url(), tracks[3]);
    QCOMPARE(list->selectedIndex(), 3);
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.2; }));
}

QTEST_MAIN(EffectPadsTest)
#include "effectpadstest.moc"
