/*
 * Opens a message box and a file dialog through QtDialogs while the dashboard, another styled
 * window or no window is active. It then measures how well each visible label's text stands out
 * from its background. A single-shot timer set before the dialog call finds the modal widget,
 * checks its parent, records each label's contrast and closes it. Both windows are built once and
 * shared by all rows.
 */
#include "app/form1.h"
#include "platform/qtdialogs.h"
#include "testplatform.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMap>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

// Dialogs read dark on light whichever window is active: the dashboard's green labels and
// any other window's style sheet stay on their own windows.
class DialogLookTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void labelsStandOutFromTheirDialog_data();
    void labelsStandOutFromTheirDialog();

private:
    std::unique_ptr<TestPlatform> tp_;
    std::unique_ptr<Form1> form_;
    std::unique_ptr<QWidget> other_;
};

namespace {

double luminance(QRgb c)
{
    const auto channel = [](int v) {
        const double s = v / 255.0;
        // Linearises one sRGB channel: values up to 0.03928 scale linearly, and values above
        // follow the 2.4 power curve.
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    // Adds 0.05 to each luminance and divides the lighter by the darker, so the ratio runs from 1
    // for equal colours to 21 for white on black: (1 + 0.05) / (0 + 0.05) = 21.
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The most common colour of the label's area is its background; its text is the colour
// that differs most from it.
double labelContrast(QWidget *dialog, QLabel *label)
{
    const QImage shot = dialog->grab().toImage();
    const QRect where(label->mapTo(dialog, QPoint(0, 0)), label->size());
    const QImage area = shot.copy(where);
    QMap<QRgb, int> counts;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            ++counts[area.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most)
            most = it.value(), background = it.key();
    // Starts at 1, the ratio of a colour with itself, so an area of a single colour scores 1.
    double best = 1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = qMax(best, contrast(it.key(), background));
    return best;
}

// Runs `act` on the modal dialog once it is up, then closes it.
void whenModal(std::function<void(QWidget *)> act)
{
    // Polls every 10 ms and reschedules itself until a modal widget exists, carrying the action
    // into each new timer.
    QTimer::singleShot(10, [act = std::move(act)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            whenModal(act);
            return;
        }
        act(modal);
        // Closing the dialog lets the dialog call that opened it return, so the test goes on.
        modal->close();
    });
}

} // namespace

void DialogLookTest::initTestCase()
{
    tp_ = std::make_unique<TestPlatform>();
    form_ = std::make_unique<Form1>(tp_->take());
    // Another window with a dark look of its own, like the mini window.
    other_ = std::make_unique<QWidget>();
    // Light green labels and amber buttons on near-black, a look that must stay on this window.
    other_->setStyleSheet(QStringLiteral("QLabel { color: #c0ffc0; } QPushButton { color: #ffb000; background: #202020; }"));
    other_->resize(300, 100);
}

void DialogLookTest::labelsStandOutFromTheirDialog_data()
{
    QTest::addColumn<QString>("active");
    QTest::addColumn<QString>("kind");
    // Three active windows times two dialog kinds make six rows, named kind first, e.g. "message,
    // dashboard".
    for (const char *active : {"dashboard", "other", "none"})
        for (const char *kind : {"message", "file"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(kind), QLatin1String(active))))
                << QString::fromLatin1(active) << QString::fromLatin1(kind);
}

void DialogLookTest::labelsStandOutFromTheirDialog()
{
    QFETCH(QString, active);
    QFETCH(QString, kind);
    // Both windows start hidden, so only the chosen one can be active, and with "none" no window
    // is shown.
    form_->hide();
    other_->hide();
    QWidget *window = active == QLatin1String("dashboard") ? form_.get()
                    : active == QLatin1String("other")     ? other_.get()
                                                           : nullptr;
    if (window) {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    QtDialogs dialogs;
    QStringList seen;
    // Starts above any possible ratio, which peaks at 21, so the first label measured always
    // lowers it.
    double worst = 100;
    whenModal([&](QWidget *dialog) {
        // The dialog belongs to the active window, or has no parent when no window is active.
        QCOMPARE(dialog->parentWidget(), window);
        for (QLabel *label : dialog->findChildren<QLabel *>()) {
            if (!label->isVisible() || label->text().trimmed().isEmpty())
                continue;
            seen << label->text();
            worst = qMin(worst, labelContrast(dialog, label));
        }
    });
    if (kind == QLatin1String("message"))
        dialogs.message(QStringLiteral("The playlist file cannot be read."), QStringLiteral("Vantrel"));
    else
        dialogs.openFile(FileDialogRequest{QStringLiteral("Load"), {}, QStringLiteral("Playlist|*.Vtrl"), {}, false, {}});
    QVERIFY2(!seen.isEmpty(), "no label with text in the dialog");
    // Every label must reach at least 4.5:1; on failure the message gives the worst ratio and the
    // labels seen.
    QVERIFY2(worst >= 4.5, qPrintable(QStringLiteral("%1:1 in %2").arg(worst).arg(seen.join(u'|'))));
}

QTEST_MAIN(DialogLookTest)
#include "dialoglooktest.moc"
