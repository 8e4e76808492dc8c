#include "app/form1.h"
#include "model/form1model.h"
#include "controls/meter/meter.h"
#include "dj/djdesk.h"
#include "dj/djpanel.h"
#include "platform/mediaplayer.h"
#include "support/namedwidgets.h"
#include "testmedia.h"
#include "testplatform.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <cmath>

namespace {

// The relative luminance and contrast ratio of the accessibility guidelines.
double luminance(QColor c)
{
    const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
}

double contrast(QColor a, QColor b)
{
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

void doubleClickRow(QTreeWidget *list, int row)
{
    const QPoint at = list->visualItemRect(list->topLevelItem(row)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

} // namespace

// The DJ desk inside the main window: what the window lends it and does for it.
class DjWindowTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void theDeskIsWiredIntoTheMainWindow();
    void startUpFailureEndsTheProgram();
    void theVuNeedleStandsOutFromItsDial();
};

void DjWindowTest::theDeskIsWiredIntoTheMainWindow()
{
    TestPlatform tp;
    FakeDeckBackend *decks = tp.useFakeDecks();
    Form1 form(tp.take());
    form.show();
    const auto button = [&form](const char *name) { return NamedWidgets::find<QPushButton>(&form, QString::fromLatin1(name)); };
    DjDesk &desk = form.djDesk();
    QVERIFY(!desk.panel()->isVisible());
    QTest::mouseClick(button("Command42"), Qt::LeftButton);
    QVERIFY(desk.panel()->isVisible());

    // The window's timers drive the desk at the program's pace: a short track hands over
    // at once and the fader glides a step every tenth of a second.
    const QString jingle = tp.path(QStringLiteral("jingle.mp3")), song = tp.path(QStringLiteral("song.mp3"));
    decks->lengths[jingle] = 8;
    decks->lengths[song] = 100;
    desk.mixer().addToList(1, jingle);
    desk.mixer().addToList(2, song);
    QTest::mouseClick(button("CAutoDJ"), Qt::LeftButton);
    doubleClickRow(desk.panel()->trackList(1), 0);
    tp.timers->advance(100);
    QCOMPARE(decks->fake(2).loads, QStringList{song});
    tp.timers->advance(5000);
    QVERIFY2(qAbs(desk.mixer().faderValue() - 50) <= 1, qPrintable(QString::number(desk.mixer().faderValue())));
    QCOMPARE(NamedWidgets::find<QLabel>(&form, QStringLiteral("LTiempo(2)"))->text(), QStringLiteral("00:05"));

    // Play on a deck pauses the jukebox's player.
    const QString tone = tp.path(QStringLiteral("jukebox.wav"));
    QVERIFY(TestMedia::writeWav(tone, 3));
    tp.jukeboxPlayer->setUrl(tone);
    QVERIFY(tp.jukeboxPlayer->playState() != MediaPlayer::PlayState::Paused);
    QTest::mouseClick(button("cmdPlay1(2)"), Qt::LeftButton);
    QCOMPARE(tp.jukeboxPlayer->playState(), MediaPlayer::PlayState::Paused);

    // "Volume Mixer" asks the window's bitness text.
    tp.launcher->onPath[QStringLiteral("pwvucontrol")] = QStringLiteral("/usr/bin/pwvucontrol");
    form.model().setBitnessText(QString());
    QTest::mouseClick(button("Command60"), Qt::LeftButton);
    QVERIFY(tp.launcher->started.isEmpty());
    form.model().setBitnessText(QStringLiteral("64"));
    QTest::mouseClick(button("Command60"), Qt::LeftButton);
    QCOMPARE(tp.launcher->started.size(), 1);

    // "HIDE" on the panel does what the transport's "HIDE" does.
    QTest::mouseClick(button("Command61"), Qt::LeftButton);
    QVERIFY(form.isMinimized() || form.windowState().testFlag(Qt::WindowMinimized));
}

void DjWindowTest::startUpFailureEndsTheProgram()
{
    TestPlatform tp;
    FakeDeckBackend *decks = tp.useFakeDecks();
    decks->failure = DeckStartFailure{DeckStartFailure::Kind::NoOutput, QStringLiteral("the detail")};
    Form1 f(tp.take());
    QVERIFY(!f.startUp());
    QCOMPARE(tp.dialogs->messages.size(), 1);
    QCOMPARE(tp.dialogs->messages[0].text, QStringLiteral("Error: Couldn't Initialize Digital Output"));
    QCOMPARE(tp.dialogs->messages[0].title, QStringLiteral("Digital output"));
    QCOMPARE(tp.dialogs->messages[0].informative, QStringLiteral("the detail"));
    QCOMPARE(tp.dialogs->messages[0].icon, Dialogs::Icon::Critical);
    // Nothing of the start-up ran after it.
    QCOMPARE(tp.tray->added, 0);
    QCOMPARE(tp.effectsPlayer->url(), QString());
}

// The needle must read at a glance on the dark dial of the panel's meter: at least 3:1
// against the dial all along its length, and more than a hairline.
void DjWindowTest::theVuNeedleStandsOutFromItsDial()
{
    TestPlatform tp;
    tp.useFakeDecks();
    Form1 form(tp.take());
    form.djDesk();
    auto *meter = NamedWidgets::find<Meter>(&form, QStringLiteral("Meter"));
    QCOMPARE(meter->style(), 1);
    QVERIFY(meter->needleWidth() >= 2);
    const quint32 stored = meter->needleColor();
    const QColor needle(int(stored & 0xFF), int(stored >> 8 & 0xFF), int(stored >> 16 & 0xFF));
    const QImage dial = meter->dial(1, MeterSide::Left);
    const QPoint pivot(112, 104), end = meter->needleEnd(MeterSide::Left);
    int weak = 0;
    const int steps = 40;
    for (int i = 4; i <= steps; ++i) { // the pivot's hub aside
        const QPoint at = pivot + (end - pivot) * i / steps;
        if (contrast(needle, dial.pixelColor(at)) < 3)
            ++weak;
    }
    QVERIFY2(weak <= 3, qPrintable(QStringLiteral("%1 of %2 points below 3:1 (needle %3)").arg(weak).arg(steps - 3).arg(needle.name())));
}

QTEST_MAIN(DjWindowTest)
#include "djwindowtest.moc"
