/*
 * Draws a seven-segment numeric display onto a MorphCanvas from the MorphSettings it references.
 * rebuildDisplay clamps the digit counts, rebuilds and caches the background, lays out the main
 * and exponent rows, and builds the segment shapes and colours. drawValue then splits the value
 * text into main and exponent parts, places the decimal point, colon and thousands separators, and
 * redraws the cells whose character changed. Erasing restores pixels from the canvas cache, so the
 * cache must hold the current background and border before any cell is drawn. The show_ callback,
 * when set, runs after each row and after each full rebuild or repaint.
 */
#include "controls/morphdisplay/morphrenderer.h"

#include "controls/common/systemcolour.h"

#include <algorithm>

namespace {

// Cell positions stay well inside int even for absurd offsets and gaps.
int clampPos(qint64 v)
{
    // The limit is 2^22 = 4194304 in either direction, so an x offset of 10^10 lands at 4194304.
    return int(std::clamp<qint64>(v, -(1 << 22), 1 << 22));
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

MorphRenderer::MorphRenderer(MorphSettings &settings) : s_(settings)
{
}

// Returns true only for a '-' after leading blanks that is followed by digits, at least one of
// them non-zero, before any other character. So "-0.5" is negative, while "-0.00", "-" and "+5"
// are not. Only the first '.' is skipped: in "-0.0.5" the second point ends the scan and the
// result is false.
bool MorphRenderer::readsNegative(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i >= text.size() || (text[i] != u'-' && text[i] != u'+'))
        return false;
    const bool minus = text[i] == u'-';
    ++i;
    bool nonZero = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'.' && !point) {
            point = true;
        } else if (isDigit(c)) {
            nonZero = nonZero || c != u'0';
        } else {
            break;
        }
    }
    return minus && nonZero;
}

void MorphRenderer::resize(QSize size)
{
    canvas_.resize(size);
}

void MorphRenderer::regenerateBackground()
{
    canvas_.regenerateBackground(s_);
}

void MorphRenderer::drawBorderAndOutline()
{
    canvas_.drawBorderAndOutline(s_);
    // When pictureChanged_ is set, the surface with its new border is copied into the cache once.
    // Later erasures then restore that copy.
    if (pictureChanged_) {
        canvas_.surfaceToCache();
        pictureChanged_ = false;
    }
}

// Clamps the segment lengths, derives the cell size and the segment placements, and then places
// count cells left to right from x. Cells are one cell width plus the clamped digit gap apart.
// Example: x 10, cell width 20, gap 4 gives 10, 34, 58. The 64-bit step keeps the product from
// overflowing before clampPos.
void MorphRenderer::layOut(RowLayout &row, int style, int h, int w, int gap, int count, int x,
                           int digitGap, int top)
{
    row.style = MorphSegments::style(style);
    row.h = MorphSegments::clampLength(h);
    row.w = MorphSegments::clampLength(w);
    row.gap = MorphSegments::clampLength(gap);
    row.cell = MorphSegments::cellSize(row.style, row.h, row.w, row.gap);
    row.top = clampPos(top);
    row.placements = MorphSegments::placements(row.style, row.h, row.w, row.gap);
    row.left.resize(std::size_t(count));
    const qint64 step = qint64(row.cell.width()) + MorphSegments::clampLength(digitGap);
    for (int i = 0; i < count; ++i)
        row.left[std::size_t(i)] = clampPos(qint64(x) + i * step);
}

void MorphRenderer::rebuildDisplay()
{
    // A negative count gives an empty row.
    const int digits = std::clamp(s_.numDigits, 0, kMaxDigits);
    const int digitsExp = std::clamp(s_.numDigitsExp, 0, kMaxDigitsExp);
    // Resets the separator flags so none survive a change in the digit count.
    separators_.assign(std::size_t(digits), false);

    canvas_.recreateOffscreen();
    canvas_.regenerateBackground(s_);
    canvas_.build3DStrips(s_);
    // With a picture, the background and picture are painted onto the surface, the border goes on
    // top, and the result is cached. Without a picture, the plain background is cached and copied
    // back before the border is drawn. Either way, the cache holds what an erased cell must show.
    if (s_.picture.isSet()) {
        canvas_.paintBackground(s_, QRect(QPoint(0, 0), canvas_.size()));
        drawBorderAndOutline();
        canvas_.surfaceToCache();
    } else {
        canvas_.backgroundToCache();
        canvas_.cacheToSurface();
        drawBorderAndOutline();
    }

    // Both rows start inside the left border plus their own x offset. The y offsets are used as
    // the top directly, without adding the border.
    const int bw = s_.borderWidth;
    layOut(main_, s_.segmentStyle, s_.segmentHeight, s_.segmentWidth, s_.interSegmentGap, digits,
           clampPos(qint64(bw) + s_.xOffset), s_.interDigitGap, s_.yOffset);
    layOut(exp_, s_.segmentStyleExp, s_.segmentHeightExp, s_.segmentWidthExp,
           s_.interSegmentGapExp, digitsExp, clampPos(qint64(bw) + s_.xOffsetExp),
           s_.interDigitGapExp, s_.yOffsetExp);
    main_.shapes = MorphSegments::build(main_.h, main_.w, main_.top, s_.decimalSeparator,
                                        s_.thousandsSeparator);
    exp_.shapes = MorphSegments::build(exp_.h, exp_.w, exp_.top, s_.decimalSeparator,
                                       s_.thousandsSeparator);
    // The colours are translated once per rebuild. ink() later chooses between the normal and the
    // negative pair.
    lit_ = SystemColour::translate(s_.segmentLitColor);
    burnIn_ = SystemColour::translate(s_.burnInColor);
    litNeg_ = SystemColour::translate(s_.segmentLitColorNeg);
    burnInNeg_ = SystemColour::translate(s_.burnInColorNeg);
    show();
}

void MorphRenderer::repaintDisplay()
{
    const int bw = s_.borderWidth;
    const QSize size = canvas_.size();
    // Only the area inside the border is repainted, and the border is then drawn over its edge.
    canvas_.paintBackground(s_, QRect(bw, bw, size.width() - 2 * bw, size.height() - 2 * bw));
    drawBorderAndOutline();
    // A background regenerated since the last rebuild (a resize, a background colour or
    // angle) is taken into the cache too, so erased cells never show the old one.
    if (canvas_.cacheIsStale())
        canvas_.refreshCache(s_);
    // Every cell is redrawn because the background paint covered all of them.
    drawValue(MorphRedraw::All);
    show();
}

void MorphRenderer::drawValue(MorphRedraw redraw)
{
    log_ = MorphDrawLog();
    QString &value = s_.value;
    // Normalises the stored value in place. Uppercasing lets "e+" match "E+", and a leading '.'
    // gains a 0, so ".5" becomes "0.5".
    value = value.toUpper();
    if (value.startsWith(u'.'))
        value.prepend(u'0');

    negative_ = readsNegative(value);
    const int digits = int(main_.left.size());
    const int digitsExp = int(exp_.left.size());
    // A change of sign changes the colour of every cell. Filling the last texts with 'X' makes
    // every cell compare as changed.
    if (negative_ != lastNegative_) {
        // Every cell differs from "X", so all are repainted in the new colours.
        lastMain_ = QString(digits, u'X');
        lastExp_ = QString(digitsExp, u'X');
        lastNegative_ = negative_;
    }

    QString mainPart = value;
    QString expPart(digitsExp, u' ');
    // Example with 3 exponent cells: "1.5E+7" gives mainPart "1.5", keep 2 and figures
    // ("00"+"7").right(2) = "07", so expPart is " 07". With no exponent, the row stays blank.
    qsizetype e = value.indexOf(QLatin1String("E+"));
    if (e < 0)
        e = value.indexOf(QLatin1String("E-"));
    if (e >= 0) {
        mainPart = value.left(e);
        const QChar sign = value[e + 1];
        // When the value contains a colon, keep equals the whole cell count. The sign then falls
        // off when drawRow right-aligns the text: "007" rather than " 07".
        const int keep = std::max(0, value.contains(u':') ? digitsExp : digitsExp - 1);
        const QString figures = (QString(std::max(0, digitsExp - 1), u'0') + value.mid(e + 2)).right(keep);
        expPart = (sign == u'-' ? QStringLiteral("-") : QStringLiteral(" ")) + figures;
    }

    // Separators run before drawPoint, because drawSeparators looks for the '.' that drawPoint
    // removes.
    if (s_.showThousandsSeparator)
        drawSeparators(mainPart);
    mainPart = drawPoint(mainPart);
    mainPart = drawColon(mainPart);
    // Right-aligns the text, so "123" in 5 cells becomes "  123". Text longer than the row loses
    // its leading characters.
    drawRow(MorphCanvas::Row::Main, (QString(digits, u' ') + mainPart).right(digits), lastMain_,
            redraw);
    if (s_.showExponent)
        drawRow(MorphCanvas::Row::Exponent, (QString(digitsExp, u' ') + expPart).right(digitsExp),
                lastExp_, redraw);
}

// Gives the cell just left of the character at a 1-based position, once the text minus that
// character is right-aligned. Example: "12.5" in 5 cells with the dot at position 3 gives 3 + 5 -
// 4 - 1 = 3, the cell holding '2'. The result is clamped to -1..kMaxDigits, and callers drop
// indices outside the row.
int MorphRenderer::mainCellBefore(const QString &mainPart, int position) const
{
    return int(std::clamp<qint64>(qint64(position) + qint64(main_.left.size()) - mainPart.size() - 1,
                                  -1, kMaxDigits));
}

QString MorphRenderer::drawPoint(QString mainPart)
{
    const int w = main_.w;
    const bool period = s_.decimalSeparator == 1;
    // An x of -1 means nothing was drawn. Otherwise the old point is erased first: a w×w square
    // with decimalSeparator 1, or the pixels under the point's shape otherwise.
    if (point_.x() != -1) {
        if (period)
            canvas_.restoreRect(QRect(point_, QSize(w, w)));
        else
            canvas_.restoreUnder(main_.shapes.fill[MorphSegments::DecimalPoint], point_);
    }
    point_.setX(-1);
    const qsizetype dot = mainPart.indexOf(u'.');
    if (dot < 0)
        return mainPart;
    const int k = mainCellBefore(mainPart, int(dot) + 1);
    if (k >= 0 && k < int(main_.left.size())) {
        const int left = main_.left[std::size_t(k)];
        // With decimalSeparator 1, the point is centred in the gap after cell k at the bottom.
        // Otherwise it sits inside the cell's bottom-right corner.
        const QPoint at = period
            ? QPoint(left + main_.cell.width() + s_.interDigitGap / 2 - w / 2,
                     main_.top + main_.cell.height() - w + (s_.segmentStyle != 2 ? 1 : 0))
            : QPoint(left + main_.cell.width() - w, main_.top + main_.cell.height() - w - 1);
        canvas_.paintShape(main_.shapes, MorphSegments::DecimalPoint, at, MorphCanvas::Lit::On,
                           ink(MorphCanvas::Row::Main));
        point_ = at;
    }
    // The point is removed from the text so it takes no cell of its own.
    mainPart.remove(dot, 1);
    return mainPart;
}

QString MorphRenderer::drawColon(QString mainPart)
{
    const int w = main_.w;
    if (colonUpper_.x() != -1) {
        canvas_.restoreRect(QRect(colonUpper_, QSize(w, w)));
        canvas_.restoreRect(QRect(colonLower_, QSize(w, w)));
    }
    colonUpper_.setX(-1);
    const qsizetype colon = mainPart.indexOf(u':');
    if (colon < 0)
        return mainPart;
    const int k = mainCellBefore(mainPart, int(colon) + 1);
    if (k >= 0 && k < int(main_.left.size())) {
        // Both dots are centred in the gap after cell k. The upper dot sits about half a segment
        // height down and the lower one a full segment height below it.
        const int x = main_.left[std::size_t(k)] + main_.cell.width() + s_.interDigitGap / 2 - w / 2 + 1;
        const int y = main_.top + main_.h / 2 + w / 2;
        colonUpper_ = QPoint(x, y);
        colonLower_ = QPoint(x, y + main_.h);
        for (QPoint at : {colonUpper_, colonLower_})
            canvas_.paintShape(main_.shapes, MorphSegments::DecimalPoint, at, MorphCanvas::Lit::On,
                               ink(MorphCanvas::Row::Main));
    }
    mainPart.remove(colon, 1);
    return mainPart;
}

void MorphRenderer::drawSeparators(const QString &mainPart)
{
    const int digits = int(main_.left.size());
    separators_.assign(std::size_t(digits), false);
    QString s = mainPart;
    if (!s.contains(u'.'))
        s += u'.';
    const QString t = (QString(digits, u'0') + s).right(digits);
    // Example with 8 cells and "1234567": s becomes "1234567.", d is 8 and first is 1. With
    // grouping 3, p takes 4 and then 1, so separators follow cells 1 and 4 of " 1234567", giving
    // 1,234,567.
    const qint64 d = t.indexOf(u'.') + 1; // counted from 1; 0 when cut off
    qint64 first = qint64(digits) - s.size() + 1;
    // A leading minus sign is never followed by a separator.
    if (first >= 1 && first <= t.size() && t[first - 1] == u'-')
        ++first;
    const int group = s_.thousandsGrouping;
    // A grouping below 1 would never end; such a display shows no separators.
    if (group >= 1) {
        for (qint64 p = d - group - 1; p >= first && p >= 0; p -= group)
            if (p < digits)
                separators_[std::size_t(p)] = true;
    }

    const int w = main_.w;
    const bool period = s_.thousandsSeparator == 1;
    const PixelRegion &shape = main_.shapes.fill[MorphSegments::ThousandsSeparator];
    // Each cell gets a separator or has that spot restored, which erases separators left from the
    // previous value.
    for (int i = 0; i < digits; ++i) {
        const int left = main_.left[std::size_t(i)];
        const QPoint at = period
            ? QPoint(left + main_.cell.width() + s_.interDigitGap / 2 - w / 2,
                     main_.top + main_.cell.height() - w + (s_.segmentStyle != 2 ? 1 : 0))
            : QPoint(left + main_.cell.width() - w, main_.top + main_.cell.height() - w - 1);
        if (separators_[std::size_t(i)])
            canvas_.paintShape(main_.shapes, MorphSegments::ThousandsSeparator, at,
                               MorphCanvas::Lit::On, ink(MorphCanvas::Row::Main));
        else if (period)
            canvas_.restoreRect(QRect(at, QSize(w, w)));
        else
            canvas_.restoreUnder(shape, at);
    }
}

void MorphRenderer::drawRow(MorphCanvas::Row which, const QString &cells, QString &last,
                            MorphRedraw redraw)
{
    // A cell is drawn when a full redraw is requested, when it lies beyond the previous text, or
    // when its character differs.
    for (int i = 0; i < cells.size(); ++i)
        if (redraw == MorphRedraw::All || i >= last.size() || cells[i] != last[i])
            drawCell(which, i, cells[i]);
    // show runs once per row after all its cells, and the row text is then remembered for the next
    // comparison.
    show();
    last = cells;
}

void MorphRenderer::drawCell(MorphCanvas::Row which, int index, QChar c)
{
    const bool exponent = which == MorphCanvas::Row::Exponent;
    const RowLayout &row = exponent ? exp_ : main_;
    (exponent ? log_.exponentCells : log_.mainCells).append(index);
    const int x = row.left[std::size_t(index)];
    const int y = row.top;
    if (row.style == MorphSegments::Style::Hexagonal) {
        // Hexagonal cells are cleared over the whole inner height of their column.
        const int bw = s_.borderWidth;
        canvas_.restoreRect(QRect(x, bw, row.cell.width(), canvas_.size().height() - 2 * bw));
    } else {
        canvas_.restoreRect(QRect(QPoint(x, y), row.cell));
    }
    // A negative index leaves the cell just cleared.
    const int shown = MorphSegments::patternIndex(c, s_.showBurnIn);
    if (shown < 0)
        return;
    const char *pattern = MorphSegments::pattern(shown);
    const MorphCanvas::Ink segmentInk = ink(which);
    // All seven segments are painted, unlit ones as Lit::Off, so the ink decides how unlit
    // segments look.
    for (int seg = 0; seg < 7; ++seg) {
        const MorphSegments::Placement &p = row.placements[std::size_t(seg)];
        canvas_.paintShape(row.shapes, p.shape, QPoint(x, y) + p.origin,
                           pattern[seg] == '1' ? MorphCanvas::Lit::On : MorphCanvas::Lit::Off,
                           segmentInk);
    }
}

MorphCanvas::Ink MorphRenderer::ink(MorphCanvas::Row row) const
{
    MorphCanvas::Ink ink;
    ink.fillStyle = s_.segmentFillStyle;
    ink.showBurnIn = s_.showBurnIn;
    // Colours are chosen by the sign of the value drawn most recently, so the point, colon and
    // separators match the digits.
    ink.lit = negative_ ? litNeg_ : lit_;
    ink.burnIn = negative_ ? burnInNeg_ : burnIn_;
    ink.row = row;
    return ink;
}

void MorphRenderer::show()
{
    // show_ may be empty, and then nothing is called.
    if (show_)
        show_();
}
