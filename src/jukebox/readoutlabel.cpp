#include "jukebox/readoutlabel.h"

#include <QPainter>
#include <QStyle>

void ReadoutLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine | Qt::TextDontClip,
                          palette(), isEnabled(), text(), foregroundRole());
}
