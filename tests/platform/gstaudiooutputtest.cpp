/*
 * Checks the stereo gain law of the audio output against a table of volume and balance pairs. It
 * also checks that the stream volume given to the sound server, combined with a user scale, comes
 * back as the same gain.
 */
#include "platform/gstaudiooutput.h"

#include <QTest>

// The players' heard law, which both paths (server volume, samples) must give alike.
class GstAudioOutputTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Volume and balance run from 0 to 100, and a balance of 50 is the centre. A volume of v gives
    // a gain of (v/100)^3, so 50 gives 0.125. Moving the balance off centre scales only the far
    // side, by the near end's distance over 50: balance 75 at volume 50 keeps right at 0.125 and
    // sets left to 0.125 × 25/50 = 0.0625.
    void playerGains_data()
    {
        QTest::addColumn<int>("volume");
        QTest::addColumn<int>("balance");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("right");
        QTest::newRow("full, centre") << 100 << 50 << 1.0 << 1.0;
        QTest::newRow("half is an eighth") << 50 << 50 << 0.125 << 0.125;
        QTest::newRow("silent") << 0 << 50 << 0.0 << 0.0;
        QTest::newRow("fully left") << 100 << 0 << 1.0 << 0.0;
        QTest::newRow("fully right") << 100 << 100 << 0.0 << 1.0;
        QTest::newRow("a quarter left halves the right") << 100 << 25 << 1.0 << 0.5;
        QTest::newRow("a quarter right halves the left") << 50 << 75 << 0.0625 << 0.125;
        // Volume 150 is held at 100 and balance -20 at 0, so this row must match the fully left
        // row.
        QTest::newRow("out of range is clamped") << 150 << -20 << 1.0 << 0.0;
    }
    void playerGains()
    {
        QFETCH(int, volume);
        QFETCH(int, balance);
        QFETCH(double, left);
        QFETCH(double, right);
        const GstAudioOutput::Gains g = GstAudioOutput::playerGains(volume, balance);
        QCOMPARE(g.left, left);
        QCOMPARE(g.right, right);
    }

    // The server's volume for a gain is the same gain: its curve is cubic.
    void serverVolumeIsTheSameGain_data()
    {
        QTest::addColumn<double>("gain");
        QTest::addColumn<double>("scale");
        QTest::addColumn<quint32>("volume");
        QTest::newRow("unity") << 1.0 << 1.0 << quint32(65536);
        QTest::newRow("an eighth is half the scale") << 0.125 << 1.0 << quint32(32768);
        QTest::newRow("silent") << 0.0 << 1.0 << quint32(0);
        QTest::newRow("the user's half") << 1.0 << 0.5 << quint32(32768);
        QTest::newRow("louder than the samples is refused") << 2.0 << 1.0 << quint32(65536);
    }
    void serverVolumeIsTheSameGain()
    {
        QFETCH(double, gain);
        QFETCH(double, scale);
        QFETCH(quint32, volume);
        QCOMPARE(PulseStreamVolume::serverVolume(gain, scale), volume);
    }
};

QTEST_MAIN(GstAudioOutputTest)
#include "gstaudiooutputtest.moc"
