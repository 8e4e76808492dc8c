/*
 * Paints the now-playing strip's small pixmaps, antialiased on black: a rounded 60 x 24 badge,
 * green with a loop and CONT for Continuous and amber with crossing lines and SHUF otherwise, and
 * a 16 x 16 green speaker drawn once and mirrored for the right end.
 */
#include "jukebox/indicatorpictures.h"

#include <QPainter>
#include <QPainterPath>

QPixmap modeIndicatorPicture(ModeIndicator which)
{
    QPixmap pm(60, 24);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor lit = which == ModeIndicator::Continuous ? QColor(0x40, 0xff, 0x40) : QColor(0xff, 0xb0, 0x00);
    p.setPen(QPen(lit, 2));
    p.drawRoundedRect(QRectF(1, 1, 58, 22), 5, 5);
    p.setFont(QFont(QStringLiteral("Sans Serif"), 8, QFont::Bold));
    if (which == ModeIndicator::Continuous) {
        // A loop arrow.
        p.drawArc(QRectF(6, 5, 14, 14), 30 * 16, 300 * 16);
        p.drawLine(QPointF(19, 6), QPointF(19, 10));
        p.drawText(QRectF(22, 2, 36, 20), Qt::AlignCenter, QStringLiteral("CONT"));
    } else {
        // Two crossing arrows.
        p.drawLine(QPointF(5, 6), QPointF(19, 18));
        p.drawLine(QPointF(5, 18), QPointF(19, 6));
        p.drawText(QRectF(22, 2, 36, 20), Qt::AlignCenter, QStringLiteral("SHUF"));
    }
    return pm;
}

QPixmap balanceEndPicture(BalanceEnd which)
{
    QPixmap pm(16, 16);
    pm.fill(Qt::black);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (which == BalanceEnd::Right) {
        // Translating by 16 and then scaling x by -1 maps x to 16 - x, so the same path faces the
        // other way.
        p.translate(16, 0);
        p.scale(-1, 1);
    }
    // A speaker facing outwards.
    QPainterPath speaker;
    speaker.moveTo(9, 5);
    speaker.lineTo(6, 5);
    speaker.lineTo(6, 11);
    speaker.lineTo(9, 11);
    speaker.lineTo(13, 14);
    speaker.lineTo(13, 2);
    speaker.closeSubpath();
    p.fillPath(speaker, QColor(0x80, 0xff, 0x80));
    p.setPen(QPen(QColor(0x80, 0xff, 0x80), 1.2));
    // The left half of the ellipse, sweeping 180° from the top, on the speaker's back side.
    p.drawArc(QRectF(1, 4, 6, 8), 90 * 16, 180 * 16);
    return pm;
}
