#include "djfixture.h"
#include "platform/namedwidgets.h"
#include "monitorpeaks.h"
#include "platform/gstdeckbackend.h"

#include <QFile>
#include <QTest>
#include <QtEndian>
#include <cmath>

namespace {

enum class Side { Left, Right };

// A 16-bit stereo WAV with a half-scale sine on one side and silence on the other.
bool writeOneSided(const QString &path, double seconds, Side side)
{
    const int frames = int(seconds * 44100);
    QByteArray data(frames * 4, '\0');
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(16384 * std::sin(2 * M_PI * 440 * i / 44100.0));
        qToLittleEndian<qint16>(v, data.data() + 4 * i + (side == Side::Left ? 0 : 2));
    }
    QByteArray header("RIFF");
    const auto u32 = [](quint32 v) { QByteArray b(4, '\0'); qToLittleEndian(v, b.data()); return b; };
    const auto u16 = [](quint16 v) { QByteArray b(2, '\0'); qToLittleEndian(v, b.data()); return b; };
    header += u32(36 + data.size()) + "WAVEfmt " + u32(16) + u16(1) + u16(2) + u32(44100) + u32(44100 * 4) + u16(4)
              + u16(16) + "data" + u32(data.size());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(header + data) == header.size() + data.size();
}

} // namespace

class DjEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void faderEndsSilenceTheOtherDeck();
};

void DjEndToEndTest::faderEndsSilenceTheOtherDeck()
{
    const QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    if (nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);

    MonitorPeaks peaks(nullSink + ".monitor");
    QVERIFY(peaks.start());
    QTRY_VERIFY(peaks.buffers() > 5);

    TestPlatform tp;
    const QString left = tp.path(QStringLiteral("Left - Deck.wav"));
    const QString right = tp.path(QStringLiteral("Right - Deck.wav"));
    QVERIFY(writeOneSided(left, 30, Side::Left));
    QVERIFY(writeOneSided(right, 30, Side::Right));
    Form1 form(tp.take());
    form.show();
    DjDesk &desk = form.djDesk();
    QVERIFY(!desk.engine().start());
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command42")), Qt::LeftButton);
    desk.mixer().addToList(1, left);
    desk.mixer().addToList(2, right);
    for (int deck = 1; deck <= 2; ++deck) {
        QTreeWidget *list = desk.panel()->trackList(deck);
        const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(desk.engine().channel(deck).state, DeckState::Playing);
    }

    const auto heard = [&](int fader) {
        desk.mixer().faderMoved(fader);
        desk.panel()->setFaderValue(fader);
        QTest::qWait(600); // what was already on its way to the sink
        peaks.take();
        QTest::qWait(700);
        return peaks.take();
    };
    const auto [midLeft, midRight] = heard(0);
    QVERIFY2(midLeft > 8000 && midRight > 8000, qPrintable(QStringLiteral("%1 %2").arg(midLeft).arg(midRight)));
    const auto [oneLeft, oneRight] = heard(-100);
    QVERIFY2(oneLeft > 8000 && oneRight < 50, qPrintable(QStringLiteral("%1 %2").arg(oneLeft).arg(oneRight)));
    const auto [twoLeft, twoRight] = heard(100);
    QVERIFY2(twoRight > 8000 && twoLeft < 50, qPrintable(QStringLiteral("%1 %2").arg(twoLeft).arg(twoRight)));

    // "Exit" leaves them playing.
    QTest::mouseClick(NamedWidgets::find<QPushButton>(&form, QStringLiteral("Command44")), Qt::LeftButton);
    QVERIFY(!desk.panel()->isVisible());
    const auto [afterLeft, afterRight] = heard(100);
    QVERIFY2(afterRight > 8000, qPrintable(QString::number(afterRight)));
    Q_UNUSED(afterLeft);
    QVERIFY(tp.dialogs->messages.isEmpty());
}

QTEST_MAIN(DjEndToEndTest)
#include "dje2etest.moc"
