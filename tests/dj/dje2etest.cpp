#include "app/form1.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "support/namedwidgets.h"
#include "monitorpeaks.h"
#include "platform/gstdeckbackend.h"
#include "testplatform.h"

#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QtEndian>
#include <cmath>
#include <memory>

namespace {

enum class Side { Left, Right };

constexpr int kTonePeak = 16384; // the half-scale tone of each deck
// A fader move must be heard within 0.3 s: the sink's own buffer, then a stretch measured.
constexpr int kSettleMs = 200;
constexpr int kMeasureMs = 100;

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

// Deck 1 plays a tone on the left only and deck 2 one on the right only, into the null
// sink, with the DJ panel open; the monitor tells each deck's level apart.
struct TwoDecks
{
    bool start();
    // Moves the fader as the user would and keeps the slider showing it.
    void fade(int value)
    {
        form->djDesk().mixer().faderMoved(value);
        form->djDesk().panel()->setFaderValue(value);
    }

    QByteArray nullSink = qgetenv("VANTREL_NULL_SINK");
    std::unique_ptr<MonitorPeaks> peaks;
    TestPlatform tp;
    std::unique_ptr<Form1> form;
};

bool TwoDecks::start()
{
    qputenv("VANTREL_AUDIO_SINK", "pulsesink device=" + nullSink);
    peaks = std::make_unique<MonitorPeaks>(nullSink + ".monitor");
    if (!peaks->start() || !QTest::qWaitFor([&] { return peaks->buffers() > 5; }))
        return false;
    const QString left = tp.path(QStringLiteral("Left - Deck.wav"));
    const QString right = tp.path(QStringLiteral("Right - Deck.wav"));
    if (!writeOneSided(left, 30, Side::Left) || !writeOneSided(right, 30, Side::Right))
        return false;
    form = std::make_unique<Form1>(tp.take());
    form->show();
    DjDesk &desk = form->djDesk();
    if (desk.engine().start())
        return false;
    QTest::mouseClick(NamedWidgets::find<QPushButton>(form.get(), QStringLiteral("Command42")), Qt::LeftButton);
    desk.mixer().addToList(1, left);
    desk.mixer().addToList(2, right);
    for (int deck = 1; deck <= 2; ++deck) {
        QTreeWidget *list = desk.panel()->trackList(deck);
        const QPoint at = list->visualItemRect(list->topLevelItem(0)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
        if (desk.engine().channel(deck).state != DeckState::Playing)
            return false;
    }
    return true;
}

} // namespace

class DjEndToEndTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void faderEndsSilenceTheOtherDeck();
    void aDeckHeldSilentAnswersTheFaderAtOnce();
};

void DjEndToEndTest::faderEndsSilenceTheOtherDeck()
{
    TwoDecks d;
    if (d.nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    QVERIFY(d.start());
    DjDesk &desk = d.form->djDesk();

    const auto heard = [&](int fader) {
        d.fade(fader);
        QTest::qWait(600); // what was already on its way to the sink
        d.peaks->take();
        QTest::qWait(700);
        return d.peaks->take();
    };
    const auto [midLeft, midRight] = heard(0);
    QVERIFY2(midLeft > 8000 && midRight > 8000, qPrintable(QStringLiteral("%1 %2").arg(midLeft).arg(midRight)));
    const auto [oneLeft, oneRight] = heard(-100);
    QVERIFY2(oneLeft > 8000 && oneRight < 50, qPrintable(QStringLiteral("%1 %2").arg(oneLeft).arg(oneRight)));
    const auto [twoLeft, twoRight] = heard(100);
    QVERIFY2(twoRight > 8000 && twoLeft < 50, qPrintable(QStringLiteral("%1 %2").arg(twoLeft).arg(twoRight)));

    // "Exit" leaves them playing.
    QTest::mouseClick(NamedWidgets::find<QPushButton>(d.form.get(), QStringLiteral("Command44")), Qt::LeftButton);
    QVERIFY(!desk.panel()->isVisible());
    const auto [afterLeft, afterRight] = heard(100);
    QVERIFY2(afterRight > 8000, qPrintable(QString::number(afterRight)));
    Q_UNUSED(afterLeft);
    QVERIFY(d.tp.dialogs->messages.isEmpty());
}

// A deck held at the far end of the fader for a while must come in with the very next
// move, not seconds later.
void DjEndToEndTest::aDeckHeldSilentAnswersTheFaderAtOnce()
{
    TwoDecks d;
    if (d.nullSink.isEmpty())
        QSKIP("VANTREL_NULL_SINK is not set: no PulseAudio null sink to play into");
    QVERIFY(d.start());
    d.fade(-100);
    QTest::qWait(5000);
    QVERIFY2(d.peaks->take().second < 50, "deck 2 is heard at -100");

    // Deck 2 comes up a quarter at a time (the law gives it v + 100), then goes back down.
    for (const int fader : {-75, -50, -25, 0, -50, -100}) {
        d.fade(fader);
        QTest::qWait(kSettleMs);
        d.peaks->take();
        QTest::qWait(kMeasureMs);
        const int right = d.peaks->take().second;
        const int expected = kTonePeak * (fader + 100) / 100;
        QVERIFY2(qAbs(right - expected) <= kTonePeak / 10 + 50,
                 qPrintable(QStringLiteral("fader %1: deck 2 peaks at %2 within %3 ms of the move, expected %4")
                                .arg(fader).arg(right).arg(kSettleMs + kMeasureMs).arg(expected)));
    }
}

QTEST_MAIN(DjEndToEndTest)
#include "dje2etest.moc"
