#include "jukebox/readoutlabel.h"

#include "platform/designsurface.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

void ReadoutLabel::setBackdrop(const QColor &colour)
{
    backdrop_ = colour.alpha() == 255 ? colour : QColor();
    setAttribute(Qt::WA_OpaquePaintEvent, backdrop_.isValid());
    update();
}

void ReadoutLabel::paintEvent(QPaintEvent *event)
{
    // Aligned in a rectangle short of the right edge by the lean, and never clipped to it:
    // the whole widget is what a text change repaints.
    QPainter painter(this);
    if (backdrop_.isValid())
        painter.fillRect(event->rect(), backdrop_);
    const QRect area = contentsRect().adjusted(0, 0, -DesignSurface::italicOverhang(font()), 0);
    const auto drawing = [&](QPainter &p) {
        style()->drawItemText(&p, area, int(alignment()) | Qt::TextSingleLine | Qt::TextDontClip, palette(),
                              isEnabled(), text(), foregroundRole());
    };
    if (glyphs_ == Glyphs::FromPictures && GlyphPictures::pay(font(), *this) && pictures_.draw(painter, *this, drawing))
        return;
    drawing(painter);
}
