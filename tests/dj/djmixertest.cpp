#include "dj/crossfader.h"
#include "mixerrig.h"

#include <QFile>
#include <QTest>

class DjMixerTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void faderLaw_data();
    void faderLaw();
    void autoDjMixesIntoTheOtherDeck();
    void shortTrackStartsTheOtherDeckAtOnce();
    void emptyOtherListStillGlides();
    void threeItemListIsPlayedToItsEnd();
    void toggleUpStillStopsTwoSecondsEarly();
    void stopThenPlayStartsTheSelectedItem();
    void playRestartsAPlayingDeckAndResumesAPausedOne();
    void timeLabelReads120At2Hours();
    void freshStreamStartsAtTheFadersVolume();
    void startUpFailureNamesWhatIsMissing();
};

void DjMixerTest::faderLaw_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("deck1");
    QTest::addColumn<int>("deck2");
    QTest::addColumn<int>("firstDeckSet");
    QTest::newRow("far left") << -100 << 100 << 0 << 2;
    QTest::newRow("left half") << -30 << 100 << 70 << 2;
    QTest::newRow("middle") << 0 << 100 << 100 << 2;
    QTest::newRow("+1") << 1 << 99 << 100 << 1;
    QTest::newRow("+40") << 40 << 60 << 100 << 1;
    QTest::newRow("far right") << 100 << 0 << 100 << 1;
}

void DjMixerTest::faderLaw()
{
    QFETCH(int, value);
    QFETCH(int, deck1);
    QFETCH(int, deck2);
    QFETCH(int, firstDeckSet);
    const auto law = CrossFader::law(value);
    QCOMPARE(law[0].deck, firstDeckSet);
    QCOMPARE(law[0].deck == 1 ? law[0].volume : law[1].volume, deck1);
    QCOMPARE(law[0].deck == 2 ? law[0].volume : law[1].volume, deck2);

    // The same through the mixer, the fader moved by the user.
    MixerRig r;
    r.mixer.faderMoved(value);
    QCOMPARE(r.mixer.faderValue(), value);
    QCOMPARE(r.deck(1).volume, deck1);
    QCOMPARE(r.deck(2).volume, deck2);
}

void DjMixerTest::autoDjMixesIntoTheOtherDeck()
{
    MixerRig r;
    r.addTracks(1, {{QStringLiteral("Band - Long One"), 200}});
    const QStringList second = r.addTracks(2, {{QStringLiteral("Next"), 300}});
    r.mixer.faderMoved(-100);
    r.mixer.setAutoDj(true);
    QVERIFY(r.mixer.autoDj());
    r.doubleClickRow(1, 0);
    QCOMPARE(r.channel(1).state, DeckState::Playing);
    QCOMPARE(r.view.of(1).song, QStringLiteral("Song: Long One"));
    QCOMPARE(r.view.of(1).artist, QStringLiteral("Artist: Band"));

    // Deck 2 starts when deck 1 shows 190 s.
    std::optional<int> shownAtStart;
    for (int i = 0; i < 2000 && r.deck(2).loads.isEmpty(); ++i) {
        r.advance(100);
        if (!r.deck(2).loads.isEmpty())
            shownAtStart = r.engine.positionSeconds(1);
    }
    QCOMPARE(shownAtStart, std::optional<int>(190));
    QCOMPARE(r.deck(2).loads, second);
    QCOMPARE(r.channel(2).state, DeckState::Playing);
    QVERIFY(r.mixer.nextStarted());
    QCOMPARE(r.mixer.fadeStep(), 1);
    const std::int64_t deck2Started = r.now();

    // Deck 1 stops at 198 s, still at full volume, with the fader near -20.
    while (r.channel(1).state == DeckState::Playing && r.now() - deck2Started < 20000)
        r.advance(100);
    QCOMPARE(r.channel(1).state, DeckState::Stopped);
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(198));
    QVERIFY2(qAbs(r.mixer.faderValue() + 20) <= 1, qPrintable(QString::number(r.mixer.faderValue())));
    QCOMPARE(r.deck(1).volume, 100);
    QVERIFY(!r.deck(1).playing);
    QVERIFY(!r.mixer.nextStarted());

    // The glide ends at +100, 20 s after deck 2 started, and the panel's fader shows it.
    r.advance(deck2Started + 19800 - r.now());
    QVERIFY(r.mixer.faderValue() < 100);
    r.advance(300);
    QCOMPARE(r.mixer.faderValue(), 100);
    QCOMPARE(r.view.faderValues.last(), 100);
    QCOMPARE(r.mixer.fadeStep(), 0);
    QCOMPARE(r.deck(1).volume, 0);
    QCOMPARE(r.deck(2).volume, 100);
}

void DjMixerTest::shortTrackStartsTheOtherDeckAtOnce()
{
    MixerRig r;
    r.addTracks(1, {{QStringLiteral("Jingle"), 8}});
    r.addTracks(2, {{QStringLiteral("Song"), 100}});
    r.mixer.setAutoDj(true);
    r.doubleClickRow(1, 0);
    r.advance(100);
    QCOMPARE(r.deck(2).loads.size(), 1);
    QCOMPARE(r.channel(2).state, DeckState::Playing);
}

void DjMixerTest::emptyOtherListStillGlides()
{
    MixerRig r;
    r.addTracks(2, {{QStringLiteral("Only"), 30}});
    r.mixer.setAutoDj(true);
    r.doubleClickRow(2, 0);
    r.advance(20500);
    QVERIFY(r.deck(1).loads.isEmpty());
    QCOMPARE(r.mixer.fadeStep(), -1);
    QVERIFY(r.mixer.faderValue() < -5);
    QVERIFY(r.mixer.nextStarted());
}

void DjMixerTest::threeItemListIsPlayedToItsEnd()
{
    MixerRig r;
    const QStringList one = r.addTracks(1, {{QStringLiteral("a1"), 30}, {QStringLiteral("a2"), 30}, {QStringLiteral("a3"), 30},
                                            {QStringLiteral("a4"), 30}, {QStringLiteral("a5"), 30}});
    const QStringList two = r.addTracks(2, {{QStringLiteral("b1"), 30}, {QStringLiteral("b2"), 30}, {QStringLiteral("b3"), 30}});
    r.mixer.setAutoDj(true);
    r.doubleClickRow(1, 0);
    r.advance(300000);
    QCOMPARE(r.deck(2).loads, two);
    QCOMPARE(r.deck(1).loads, one.mid(0, 4));
    QCOMPARE(r.channel(1).state, DeckState::Stopped);
    QCOMPARE(r.channel(2).state, DeckState::Stopped);
    QCOMPARE(r.channel(2).listPos, qint16(3));
}

void DjMixerTest::toggleUpStillStopsTwoSecondsEarly()
{
    MixerRig r;
    r.addTracks(1, {{QStringLiteral("x"), 20}});
    r.addTracks(2, {{QStringLiteral("y"), 20}});
    r.doubleClickRow(1, 0);
    r.advance(17400);
    QCOMPARE(r.channel(1).state, DeckState::Playing);
    r.advance(200);
    QCOMPARE(r.channel(1).state, DeckState::Stopped);
    QVERIFY(r.deck(2).loads.isEmpty());
    QVERIFY(!r.mixer.nextStarted());
    // Stopped in place: not rewound, the time label keeps its last value.
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(18));
    QCOMPARE(r.view.of(1).time, QStringLiteral("00:18"));
    r.advance(1000);
    QCOMPARE(r.view.of(1).time, QStringLiteral("00:18"));
}

void DjMixerTest::stopThenPlayStartsTheSelectedItem()
{
    MixerRig r;
    const QStringList tracks = r.addTracks(1, {{QStringLiteral("first"), 60}, {QStringLiteral("second"), 60}});
    r.doubleClickRow(1, 0);
    r.advance(5000);
    r.mixer.stopClicked(1);
    QCOMPARE(r.channel(1).state, DeckState::Stopped);
    QCOMPARE(r.deck(1).seeks.last(), 0.0);

    // Play with the same item selected starts it again from its start...
    r.mixer.playClicked(1);
    QCOMPARE(r.deck(1).loads, QStringList({tracks[0], tracks[0]}));
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(0));
    // ...and with another one selected, that one.
    r.mixer.stopClicked(1);
    r.view.of(1).selected = 1;
    r.mixer.playClicked(1);
    QCOMPARE(r.deck(1).loads.last(), tracks[1]);
    QCOMPARE(r.channel(1).listPos, qint16(2));
    QCOMPARE(r.channel(1).state, DeckState::Playing);
}

void DjMixerTest::playRestartsAPlayingDeckAndResumesAPausedOne()
{
    MixerRig r;
    r.addTracks(1, {{QStringLiteral("t"), 60}});
    r.doubleClickRow(1, 0);
    QCOMPARE(r.jukeboxPauses, 1);
    r.advance(10000);

    r.mixer.playClicked(1);
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(0));
    QCOMPARE(r.deck(1).loads.size(), 1);
    QCOMPARE(r.jukeboxPauses, 2); // the jukebox is paused again

    r.advance(4000);
    r.mixer.pauseClicked(1);
    QCOMPARE(r.channel(1).state, DeckState::Paused);
    r.advance(3000);
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(4));
    r.mixer.playClicked(1);
    QCOMPARE(r.channel(1).state, DeckState::Playing);
    r.advance(2000);
    QCOMPARE(r.engine.positionSeconds(1), std::optional<int>(6));

    // A deck that never loaded is marked playing by Play and left alone by the follower.
    r.mixer.pauseClicked(2);
    r.mixer.playClicked(2);
    QCOMPARE(r.channel(2).state, DeckState::Playing);
    r.advance(1000);
    QCOMPARE(r.view.of(2).time, QString());
    QVERIFY(r.view.of(2).positions.isEmpty());
}

void DjMixerTest::timeLabelReads120At2Hours()
{
    MixerRig r;
    r.addTracks(1, {{QStringLiteral("long mix"), 3 * 3600}});
    r.doubleClickRow(1, 0);
    r.deck(1).seek(7199.6);
    r.advance(100);
    QCOMPARE(r.view.of(1).time, QStringLiteral("120:00"));
    QCOMPARE(r.view.of(1).positions.last(), 67);
}

void DjMixerTest::freshStreamStartsAtTheFadersVolume()
{
    MixerRig r;
    r.addTracks(2, {{QStringLiteral("b"), 100}});
    r.mixer.faderMoved(-60);
    r.deck(2).volume = 100; // as if something had turned it up since
    r.doubleClickRow(2, 0);
    QCOMPARE(r.deck(2).volume, 40);
    QCOMPARE(r.deck(1).volume, 100);
}

void DjMixerTest::startUpFailureNamesWhatIsMissing()
{
    struct Row
    {
        DeckStartFailure::Kind kind;
        const char *text;
        const char *title;
    };
    const Row rows[] = {
        {DeckStartFailure::Kind::MissingParts, "BASS.DLL not exists", "BASS.DLL"},
        {DeckStartFailure::Kind::UnsupportedVersion, "BASS version 1.4 was not loaded", "Bass.Dll"},
        {DeckStartFailure::Kind::NoOutput, "Error: Couldn't Initialize Digital Output", "Digital output"},
    };
    for (const Row &row : rows) {
        MixerRig r;
        r.backend.failure = DeckStartFailure{row.kind, QStringLiteral("the detail")};
        const std::optional<DeckEngine::StartMessage> message = r.engine.start();
        QVERIFY(message);
        QCOMPARE(message->text, QString::fromLatin1(row.text));
        QCOMPARE(message->title, QString::fromLatin1(row.title));
        QCOMPARE(message->informative, QStringLiteral("the detail"));
    }
    MixerRig r;
    QVERIFY(!r.engine.start());
    QCOMPARE(r.backend.started, 1);
}

QTEST_MAIN(DjMixerTest)
#include "djmixertest.moc"
