#include "circuitsfixture.h"

#include "controls/morphdisplay/morphdisplay.h"
#include "support/namedwidgets.h"
#include "platform/timertable.h"
#include "timecircuits/lamppicture.h"
#include "timecircuits/timecircuits.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

CircuitsFixture::CircuitsFixture(const QDateTime &time)
{
    tp.clock->time = time;
    form = std::make_unique<Form1>(tp.take());
    form->startUp();
}

CircuitsFixture::~CircuitsFixture() { form.reset(); }

QWidget *CircuitsFixture::widget(const QString &name) const
{
    QWidget *w = NamedWidgets::find(form.get(), name);
    if (!w)
        qFatal("no control named %s", qPrintable(name));
    return w;
}

MorphDisplay *CircuitsFixture::display(const QString &name) const
{
    auto *d = qobject_cast<MorphDisplay *>(widget(name));
    if (!d)
        qFatal("%s is no seven-segment display", qPrintable(name));
    return d;
}

QString CircuitsFixture::value(const QString &name) const { return display(name)->value(); }

QString CircuitsFixture::text(const QString &name) const
{
    // The fields that no control shows live in the circuits' state under their own names.
    if (!NamedWidgets::find(form.get(), name)) {
        const QVariant field = form->timeCircuits().state().property(name.toLatin1().constData());
        if (!field.isValid())
            qFatal("no control or field named %s", qPrintable(name));
        return field.toString();
    }
    QWidget *w = widget(name);
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *box = qobject_cast<QLineEdit *>(w))
        return box->text();
    qFatal("%s holds no text", qPrintable(name));
}

bool CircuitsFixture::visible(const QString &name) const { return widget(name)->isVisibleTo(form.get()); }

bool CircuitsFixture::lampShown(const QString &name) const
{
    auto *lamp = qobject_cast<LampPicture *>(widget(name));
    return lamp && visible(name) && lamp->isDrawn();
}

bool CircuitsFixture::timer(const char *name) const { return form->timers().isEnabled(QString::fromLatin1(name)); }

void CircuitsFixture::click(const QString &name)
{
    QTest::mouseClick(qobject_cast<QPushButton *>(widget(name)), Qt::LeftButton);
}

void CircuitsFixture::keys(const QString &digits)
{
    for (const QChar c : digits) {
        const int d = c.digitValue();
        click(QStringLiteral("letter%1").arg(d == 0 ? 9 : d - 1));
    }
}

QString CircuitsFixture::row(const char *day, const char *year, const char *hour, const char *minute) const
{
    return QStringList{value(QString::fromLatin1(day)), value(QString::fromLatin1(year)),
                       value(QString::fromLatin1(hour)), value(QString::fromLatin1(minute))}
        .join(u'|');
}

namespace SegmentReader {

namespace {

// Segments a..g, each probed along a short line through where it lies in a cell; the
// line is a fraction of the cell so it does not depend on the exact segment shapes.
struct Probe
{
    double x0, y0, x1, y1; // fractions of the cell's width and height
};
const Probe kProbes[7] = {
    {0.5, 0.0, 0.5, 0.2},   // a, top
    {0.65, 0.27, 1.0, 0.27}, // b, upper right
    {0.65, 0.73, 1.0, 0.73}, // c, lower right
    {0.5, 0.8, 0.5, 1.0},   // d, bottom
    {0.0, 0.73, 0.35, 0.73}, // e, lower left
    {0.0, 0.27, 0.35, 0.27}, // f, upper left
    {0.5, 0.4, 0.5, 0.6},   // g, middle
};

struct Glyph
{
    const char *segments;
    char digit;
};
// Some digits are drawn in either of two ways (6 with or without its top, 7 with or
// without its upper left, 9 with or without its bottom).
const Glyph kGlyphs[] = {
    {"abcdef", '0'}, {"bc", '1'},     {"abdeg", '2'}, {"abcdg", '3'},  {"bcfg", '4'},  {"acdfg", '5'},
    {"acdefg", '6'}, {"cdefg", '6'}, {"abc", '7'},   {"abcf", '7'},   {"abcdefg", '8'}, {"abcdfg", '9'},
    {"abcfg", '9'},  {"", ' '},
};

} // namespace

QString read(const QImage &image, const Cells &cells, bool (*lit)(QRgb))
{
    QString out;
    for (int i = 0; i < cells.count; ++i) {
        const int left = cells.left + i * cells.pitch;
        QByteArray segments;
        for (int s = 0; s < 7; ++s) {
            const Probe &p = kProbes[s];
            bool on = false;
            for (int step = 0; step <= 20 && !on; ++step) {
                const double t = step / 20.0;
                const int x = left + int((p.x0 + (p.x1 - p.x0) * t) * (cells.width - 1));
                const int y = cells.top + int((p.y0 + (p.y1 - p.y0) * t) * (cells.height - 1));
                on = image.valid(x, y) && lit(image.pixel(x, y));
            }
            if (on)
                segments += char('a' + s);
        }
        char digit = '?';
        for (const Glyph &g : kGlyphs)
            if (segments == g.segments)
                digit = g.digit;
        out += QLatin1Char(digit);
    }
    return out;
}

} // namespace SegmentReader
