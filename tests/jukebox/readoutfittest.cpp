#include "app/form1.h"
#include "jukebox/marquee.h"
#include "platform/namedwidgets.h"
#include "testplatform.h"

#include <QLabel>
#include <QTest>

// The now-playing texts show whole in the display font: the marquee's full window and a
// three-digit minute count, left or right aligned, at the design size and scaled.
class ReadoutFitTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wholeTextShows_data();
    void wholeTextShows();
};

namespace {

// Columns of the label's picture that hold any bright pixel of its text colour.
QList<int> inkColumns(QLabel *label)
{
    const QImage shot = label->grab().toImage();
    QList<int> columns;
    for (int x = 0; x < shot.width(); ++x) {
        for (int y = 0; y < shot.height(); ++y) {
            if (qGreen(shot.pixel(x, y)) > 120) {
                columns << x;
                break;
            }
        }
    }
    return columns;
}

} // namespace

void ReadoutFitTest::wholeTextShows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<double>("scale"); // of the design size
    const QString window = QStringLiteral("/music/WWMMWWMMWWMM/8888.mp3").right(Marquee::kWindow);
    for (double scale : {1.0, 1.6}) {
        const QString at = QStringLiteral(" at %1").arg(scale);
        QTest::newRow(qPrintable("marquee typing in" + at)) << "lbltitle" << window << int(Qt::AlignRight) << scale;
        QTest::newRow(qPrintable("marquee scrolling" + at)) << "lbltitle" << window << int(Qt::AlignLeft) << scale;
        QTest::newRow(qPrintable("total of two hours" + at)) << "Label19" << "/120:08" << int(Qt::AlignLeft) << scale;
        QTest::newRow(qPrintable("elapsed two hours" + at)) << "Label4" << "120:08" << int(Qt::AlignLeft) << scale;
        QTest::newRow(qPrintable("volume" + at)) << "Label20" << "100 %" << int(Qt::AlignRight) << scale;
    }
}

void ReadoutFitTest::wholeTextShows()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(double, scale);
    TestPlatform tp;
    Form1 f(tp.take());
    QVERIFY(f.startUp());
    f.resize(QSize(1022, 770) * scale);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    auto *label = NamedWidgets::find<QLabel>(&f, name);
    QVERIFY(label);
    label->parentWidget()->show();
    label->setAlignment(Qt::Alignment(alignment) | Qt::AlignVCenter);
    label->setText(text);

    const QList<int> ink = inkColumns(label);
    QVERIFY(!ink.isEmpty());
    // Clear of both edges: nothing is cut.
    QVERIFY2(ink.first() > 0 && ink.last() < label->width() - 1,
             qPrintable(QStringLiteral("ink %1..%2 in %3").arg(ink.first()).arg(ink.last()).arg(label->width())));
    // And the last character is there: a cut one leaves a gap of its width at the end.
    const int advance = label->fontMetrics().horizontalAdvance(text);
    const int start = alignment == Qt::AlignRight ? label->contentsRect().right() + 1 - advance : 0;
    QVERIFY2(ink.last() >= start + advance - label->fontMetrics().horizontalAdvance(text.right(1)),
             qPrintable(QStringLiteral("ink ends at %1").arg(ink.last())));
}

QTEST_MAIN(ReadoutFitTest)
#include "readoutfittest.moc"
