#pragma once

#include <QLabel>

// A one-line read-out in the slanted display font. A slanted glyph leans out past its
// advance, and QLabel clips its text to the rectangle it aligns it in, which cuts the last
// character of right-aligned text; this label draws its text unclipped and keeps that lean
// as a right margin, so the whole text shows inside the widget.
class ReadoutLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *event) override;
};
