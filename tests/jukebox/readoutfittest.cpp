#include "app/form1.h"
#include "jukebox/marquee.h"
#include "support/namedwidgets.h"
#include "testplatform.h"

#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

// The now-playing texts show whole in the display font: the marquee's full window and a
// three-digit minute count, left or right aligned, at the design size, larger, and on a
// wide screen where the surface is centred.
class ReadoutFitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeTextShows_data();
    void wholeTextShows();
};

namespace {

// First and last column of an image holding a bright pixel of the text colour.
std::pair<int, int> inkSpan(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            if (qGreen(image.pixel(x, y)) > 120) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The ink of `text` drawn freely, with room on every side: what the label must show whole.
int freeInkWidth(const QFont &font, const QString &text)
{
    const QFontMetrics metrics(font);
    QImage image(metrics.horizontalAdvance(text) + 4 * metrics.height(), 2 * metrics.height(), QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(0x80, 0xff, 0x80));
    p.drawText(QPointF(2 * metrics.height(), metrics.height() * 1.5), text);
    p.end();
    const auto [first, last] = inkSpan(image);
    return last - first + 1;
}

} // namespace

void ReadoutFitTest::wholeTextShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QSize>("size"); // of the window
    const QString window = QStringLiteral("/music/WWMMWWMMWWMM/8880.mp3").right(Marquee::kWindow);
    for (const QSize size : {QSize(1022, 770), QSize(1635, 1232), QSize(1920, 1080)}) {
        const QString at = QStringLiteral(" at %1x%2").arg(size.width()).arg(size.height());
        QTest::newRow(qPrintable("marquee typing in" + at)) << "lbltitle" << window << int(Qt::AlignRight) << size;
        QTest::newRow(qPrintable("marquee part typed" + at)) << "lbltitle" << "/tmp/i10" << int(Qt::AlignRight) << size;
        QTest::newRow(qPrintable("marquee scrolling" + at)) << "lbltitle" << window << int(Qt::AlignLeft) << size;
        QTest::newRow(qPrintable("total of two hours" + at)) << "Label19" << "/120:00" << int(Qt::AlignLeft) << size;
        QTest::newRow(qPrintable("elapsed two hours" + at)) << "Label4" << "120:00" << int(Qt::AlignLeft) << size;
        QTest::newRow(qPrintable("volume" + at)) << "Label20" << "100 %" << int(Qt::AlignRight) << size;
    }
}

void ReadoutFitTest::wholeTextShows()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QSize, size);
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.resize(size);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *label = NamedWidgets::find<QLabel>(&f, name);
    QVERIFY(label);
    label->parentWidget()->show();
    label->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    // Typed in a character a tick, as the marquee does: each change repaints only what the
    // label asks to be repainted.
    for (qsizetype i = 1; i <= text.size(); ++i) {
        label->setText(text.left(i));
        QTest::qWait(5);
    }
    QTest::qWait(50);

    // As the screen shows it, whatever lies over the label included.
    const QImage shown = f.screen()->grabWindow(f.winId()).toImage().copy(QRect(label->mapTo(&f, QPoint(0, 0)), label->size()));
    const auto [first, last] = inkSpan(shown);
    QVERIFY(first >= 0);
    QVERIFY2(first > 0 && last < label->width() - 1,
             qPrintable(QStringLiteral("ink %1..%2 in %3").arg(first).arg(last).arg(label->width())));
    const int whole = freeInkWidth(label->font(), text);
    QVERIFY2(qAbs(last - first + 1 - whole) <= 1,
             qPrintable(QStringLiteral("%1 pixels of ink shown of %2").arg(last - first + 1).arg(whole)));
}

QTEST_MAIN(ReadoutFitTest)
#include "readoutfittest.moc"
