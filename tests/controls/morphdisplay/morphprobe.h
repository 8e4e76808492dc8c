#pragma once

#include "controls/morphdisplay/morphdisplay.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <memory>

// Reads a display's cells back from its pixels. The cell sizes and segment positions are
// written out here once more, from the layout tables, so that a test checks the control
// against them rather than against itself.
class MorphProbe
{
public:
    enum class Row
    {
        Main,
        Exponent,
    };

    explicit MorphProbe(const MorphDisplay &display);

    QSize cellSize(Row row) const;
    QPoint cellOrigin(Row row, int cell) const;
    // The origin of segment 1..7's shape (its top left), and a pixel well inside it.
    QPoint segmentOrigin(Row row, int cell, int segment) const;
    QPoint segmentCentre(Row row, int cell, int segment) const;
    QRgb pixel(QPoint p) const { return surface_.pixel(p); }

    // '1' where the segment's centre pixel satisfies isLit.
    template <typename Pred>
    QString pattern(Row row, int cell, Pred isLit) const
    {
        QString out;
        for (int seg = 1; seg <= 7; ++seg)
            out += isLit(pixel(segmentCentre(row, cell, seg))) ? u'1' : u'0';
        return out;
    }
    // The characters a row shows with lit segments of the given colour ('?' for a
    // pattern no character has; a blank for a cell with nothing lit).
    QString text(Row row, QRgb lit) const;
    QString text(Row row) const { return text(row, litColour()); }
    QRgb litColour() const;

private:
    MorphSettings s_;
    QImage surface_;
};

// Sited as a host does it: stored settings first, then the size.
std::unique_ptr<MorphDisplay> site(const MorphDisplay::StoredSettings &stored, QSize size = QSize(403, 31));
