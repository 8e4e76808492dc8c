#include "jukebox/readoutlabel.h"

#include "platform/designsurface.h"

#include <QPainter>
#include <QStyle>

void ReadoutLabel::paintEvent(QPaintEvent *)
{
    // Aligned in a rectangle short of the right edge by the lean, and never clipped to it:
    // the whole widget is what a text change repaints.
    QPainter painter(this);
    const QRect area = contentsRect().adjusted(0, 0, -DesignSurface::italicOverhang(font()), 0);
    const auto drawing = [&](QPainter &p) {
        style()->drawItemText(&p, area, int(alignment()) | Qt::TextSingleLine | Qt::TextDontClip, palette(),
                              isEnabled(), text(), foregroundRole());
    };
    if (glyphs_ == Glyphs::FromPictures && GlyphPictures::pay(font(), *this) && pictures_.draw(painter, *this, drawing))
        return;
    drawing(painter);
}
