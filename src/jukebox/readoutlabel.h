#pragma once

#include "jukebox/glyphpictures.h"

#include <QLabel>

// A one-line read-out in the slanted display font. A slanted glyph leans out past its
// advance; QLabel clips its text to the rectangle it aligns it in and repaints only that
// rectangle when the text changes, which cuts the last character of right-aligned text.
// This label aligns its text short of its right edge by the lean and draws it unclipped.
class ReadoutLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // A read-out whose few characters stay in their places (the times, the volume) may draw
    // from pictures of its glyphs at sizes Qt draws as outlines; text that moves through
    // the label, such as a marquee's, would make a picture for nearly every frame.
    enum class Glyphs { AsQtDraws, FromPictures };
    void setGlyphs(Glyphs glyphs) { glyphs_ = glyphs; }

    int glyphPictures() const { return pictures_.size(); } // made and kept

    // The flat colour the label sits on, which it then fills itself: a change of its text
    // repaints the label alone rather than the panel beneath it first.
    void setBackdrop(const QColor &colour);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Glyphs glyphs_ = Glyphs::AsQtDraws;
    QColor backdrop_; // invalid: it draws on what lies beneath
    GlyphPictures pictures_;
};
