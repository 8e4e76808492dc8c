/*
 * Extends QSlider so that only user input raises the user signals. A guard flag silences
 * valueChanged during writes from code. Presses, releases and key steps are reported around the
 * base class's own handling.
 */
#include "dj/deckslider.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionSlider>

DeckSlider::DeckSlider(QWidget *parent) : QSlider(Qt::Horizontal, parent)
{
    connect(this, &QSlider::valueChanged, this, [this](int value) {
        if (!fromCode_)
            Q_EMIT userMoved(value);
    });
}

void DeckSlider::setValueFromCode(int value)
{
    // Skipping the write while the handle is held stops the ticks of a playing track from pulling
    // the handle out from under the user.
    if (isSliderDown())
        return;
    fromCode_ = true;
    setValue(value);
    fromCode_ = false;
}

void DeckSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
        if (!handle.contains(event->position().toPoint())) {
            // Centres the handle on the press; span is the width left for the handle's leading
            // edge.
            const int span = width() - handle.width();
            const int x = int(event->position().x()) - handle.width() / 2;
            setValue(QStyle::sliderValueFromPosition(minimum(), maximum(), x, span, invertedAppearance()));
        }
        Q_EMIT userPressed();
    }
    QSlider::mousePressEvent(event);
}

void DeckSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    // The base class handles the release first, so value() is final when it is reported.
    if (event->button() == Qt::LeftButton)
        Q_EMIT userReleased(value());
}

void DeckSlider::keyPressEvent(QKeyEvent *event)
{
    const int before = value();
    QSlider::keyPressEvent(event);
    if (value() != before) {
        Q_EMIT userPressed();
        Q_EMIT userReleased(value());
    }
}
