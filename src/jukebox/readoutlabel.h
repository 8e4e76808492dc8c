#pragma once

#include "jukebox/glyphpictures.h"

#include <QLabel>

// A one-line read-out in the slanted display font. A slanted glyph leans out past its
// advance; QLabel clips its text to the rectangle it aligns it in and repaints only that
// rectangle when the text changes, which cuts the last character of right-aligned text.
// This label aligns its text short of its right edge by the lean and draws it unclipped.
// At the read-outs' large sizes it draws from pictures of its glyphs.
class ReadoutLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    int glyphPictures() const { return pictures_.size(); } // made and kept

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GlyphPictures pictures_;
};
