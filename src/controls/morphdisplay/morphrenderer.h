#pragma once

#include "controls/morphdisplay/morphcanvas.h"
#include "controls/morphdisplay/morphsegments.h"
#include "controls/morphdisplay/morphsettings.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

// Which cells the last value drawing repainted, for tests and benchmarks.
struct MorphDrawLog
{
    QList<int> mainCells;     // indices from the left, 0-based
    QList<int> exponentCells;
};

enum class MorphRedraw
{
    Changed, // only cells whose character changed
    All,
};

// Lays the value out in digit cells and drives the canvas: the display's inner
// operations RebuildDisplay, RepaintDisplay, RegenerateBackground and DrawValue. It works
// on the settings of its display, which DrawValue also normalises (upper case, a "0"
// before a leading ".").
class MorphRenderer
{
public:
    static constexpr int kMaxDigits = 50;
    static constexpr int kMaxDigitsExp = 5;

    explicit MorphRenderer(MorphSettings &settings);

    // Called whenever the surface has changed and should be shown.
    void setShowHandler(std::function<void()> show) { show_ = std::move(show); }

    QSize size() const { return canvas_.size(); }
    void resize(QSize size);

    void rebuildDisplay();
    void repaintDisplay();
    void regenerateBackground();
    void drawValue(MorphRedraw redraw);
    void markPictureChanged() { pictureChanged_ = true; }

    const MorphCanvas &canvas() const { return canvas_; }
    const MorphDrawLog &lastDraw() const { return log_; }

    // The sign the value reads with: leading blanks skipped, an optional sign, digits
    // with at most one point, an optional exponent; whatever follows is ignored.
    static bool readsNegative(const QString &text);

private:
    struct RowLayout
    {
        MorphSegments::Style style = MorphSegments::Style::Rectangular;
        int h = 0;   // segment height
        int w = 0;   // segment thickness
        int gap = 0; // between segments
        QSize cell;
        int top = 0;
        std::vector<int> left; // left edge of each cell
        std::array<MorphSegments::Placement, 7> placements{};
        MorphSegments::ShapeSet shapes;
    };

    void drawBorderAndOutline();
    void layOut(RowLayout &row, int style, int h, int w, int gap, int count, int x, int digitGap,
                int top);
    void drawSeparators(const QString &mainPart);
    QString drawPoint(QString mainPart);
    QString drawColon(QString mainPart);
    void drawRow(MorphCanvas::Row which, const QString &cells, QString &last, MorphRedraw redraw);
    void drawCell(MorphCanvas::Row which, int index, QChar c);
    int mainCellBefore(const QString &mainPart, int position) const;
    MorphCanvas::Ink ink(MorphCanvas::Row row) const;
    void show();

    MorphSettings &s_;
    MorphCanvas canvas_;
    RowLayout main_;
    RowLayout exp_;
    QRgb lit_ = 0, burnIn_ = 0, litNeg_ = 0, burnInNeg_ = 0;
    bool negative_ = false;       // sign of the value being drawn
    bool lastNegative_ = false;   // sign of the last drawn value
    std::vector<bool> separators_; // a separator follows this main cell
    QPoint point_{-1, 0};         // x = -1: no decimal point drawn
    QPoint colonUpper_{-1, 0};    // x = -1: no colon drawn
    QPoint colonLower_{-1, 0};
    bool pictureChanged_ = false;
    QString lastMain_;
    QString lastExp_;
    MorphDrawLog log_;
    std::function<void()> show_;
};
