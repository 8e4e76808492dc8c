// Cost of a Value write that changes one cell against a forced redraw of every cell, on
// the time circuits' two-cell hexagonal 3D display and on a default 20-cell display.

#include "controls/morphdisplay/morphdisplay.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

struct Case
{
    const char *name;
    MorphDisplay::StoredSettings stored;
    QSize size;
    QString a; // a and b differ in one cell
    QString b;
};

// Microseconds per call of op, over enough calls to run for about half a second.
template <typename Op>
double perCall(Op op)
{
    for (int i = 0; i < 50; ++i)
        op(i);
    int n = 0;
    QElapsedTimer t;
    t.start();
    while (t.nsecsElapsed() < 500'000'000) {
        for (int i = 0; i < 100; ++i)
            op(n++);
    }
    return double(t.nsecsElapsed()) / 1000.0 / n;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    const Case cases[] = {
        {"time circuits (2 cells, hexagonal, 3D)",
         {{"NumDigits", "2"}, {"SegmentStyle", "0"}, {"SegmentFillStyle", "2"},
          {"SegmentHeight", "16"}, {"SegmentWidth", "8"}, {"InterSegmentGap", "2"},
          {"InterDigitGap", "10"}, {"XOffset", "2"}, {"YOffset", "3"}, {"BorderColor", "0"},
          {"ShowExponent", "0"}, {"Seg3DColor1", "0x00008000"}, {"Seg3DColor2", "0x0000FF00"}},
         QSize(95, 57), QStringLiteral("12"), QStringLiteral("13")},
        {"default (20 cells, rectangular, solid)",
         {},
         QSize(403, 31), QStringLiteral("12345678901234567890"),
         QStringLiteral("12345678901234567891")},
    };

    std::printf("%-40s %10s %10s %7s %10s %7s\n", "display", "one cell", "all cells", "ratio",
                "repaint", "ratio");
    std::printf("%-40s %10s %10s %7s %10s %7s\n", "", "(us)", "(us)", "", "(us)", "");
    for (const Case &c : cases) {
        MorphDisplay d;
        d.loadSettings(c.stored);
        d.setLogicalSize(c.size);
        d.setValue(c.a);
        const double incremental = perCall([&](int i) { d.setValue(i % 2 ? c.a : c.b); });
        // A ThousandsGrouping write redraws every cell and nothing else.
        const double full = perCall([&](int) { d.setThousandsGrouping(3); });
        // A BorderWidth write repaints the background and border too, then every cell.
        const double repaint = perCall([&](int) { d.setBorderWidth(1); });
        std::printf("%-40s %10.2f %10.2f %6.1fx %10.2f %6.1fx\n", c.name, incremental, full,
                    full / incremental, repaint, repaint / incremental);
    }
    return 0;
}
