/*
 * Plays a tone through the window's jukebox into a PulseAudio null sink named by an environment
 * variable, and reads the peak of each channel off that sink's monitor. A one-entry playlist file
 * in the program folder makes the window start the tone at start-up, and the effects player is
 * stopped so the tone is all that reaches the sink. Clicks at the balance slider's two ends must
 * then leave the far channel under a fiftieth of the near one.
 */
#include "app/form1.h"
#include "controls/slider/slider.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "monitorpeaks.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QFile>
#include <QTest>


class BalanceEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void balanceMovesTheToneBetweenTheSpeakers();
};

void BalanceEndToEndTest::balanceMovesTheToneBetweenTheSpeakers()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    // The player is pointed at the null sink, so the monitor below hears exactly what the jukebox
    // plays.
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);

    TestPlatform tp;
    const QString tone = tp.path(QStringLiteral("tone.wav"));
    QVERIFY(TestMedia::writeWav(tone, 8.0, 440, 2));
    QFile registry(tp.path(QStringLiteral("Registry.dat")));
    QVERIFY(registry.open(QIODevice::WriteOnly));
    // One quoted path per line with CRLF endings; this single entry is what the window plays after
    // start-up.
    registry.write("\"" + tone.toUtf8() + "\"\r\n");
    registry.close();

    MonitorPeaks peaks(nullSink + ".monitor");
    QVERIFY(peaks.start());
    // More than five buffers means the monitor is already delivering before the window makes any
    // sound.
    QTRY_VERIFY(peaks.buffers() > 5);

    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.show();
    tp.effectsPlayer->stop(); // the start-up sound would blur the channels
    QVERIFY(waitFor([&] { return tp.jukeboxPlayer->currentPosition() > 0.3; }));

    Slider *balance = NamedWidgets::find<Slider>(&f, QStringLiteral("Slider1"));
    // Clicks land on the slider's vertical middle; x 0 should give value 0 and the last column
    // value 100, as checked below.
    const int y = balance->height() / 2;
    // Clicks the slider at x (negative: leaves it) and measures what is heard after it.
    const auto heard = [&](int x) {
        if (x >= 0)
            QTest::mouseClick(balance, Qt::LeftButton, {}, QPoint(x, y));
        QTest::qWait(500); // what was already on its way to the sink
        // This first take throws away peaks from before and during the change, so the second
        // covers only sound played after it.
        peaks.take();
        QTest::qWait(700);
        return peaks.take();
    };

    // Untouched, the balance is the player's own: both sides.
    const auto [centreLeft, centreRight] = heard(-1);
    QVERIFY2(centreLeft > 8000 && centreRight > 8000, qPrintable(QStringLiteral("%1 %2").arg(centreLeft).arg(centreRight)));

    const auto [leftLeft, leftRight] = heard(0);
    QCOMPARE(balance->value(), 0);
    // For example, a left peak of 16000 lets the right reach at most 319.
    QVERIFY2(leftLeft > 8000 && leftRight < leftLeft / 50, qPrintable(QStringLiteral("%1 %2").arg(leftLeft).arg(leftRight)));

    const auto [rightLeft, rightRight] = heard(balance->width() - 1);
    QCOMPARE(balance->value(), 100);
    QVERIFY2(rightRight > 8000 && rightLeft < rightRight / 50, qPrintable(QStringLiteral("%1 %2").arg(rightLeft).arg(rightRight)));
    // Moving the balance must neither stop playback nor raise any message.
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Playing);
    QVERIFY(tp.dialogs->messages.isEmpty());
}

QTEST_MAIN(BalanceEndToEndTest)
#include "balancee2etest.moc"
