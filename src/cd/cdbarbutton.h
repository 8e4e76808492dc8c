#pragma once

#include "cd/cdbutton.h"

#include <QAbstractButton>

// One button of the CD control bar, drawn like the classic multimedia bar: a raised grey
// face with a black glyph, sunken while pressed, the glyph etched when disabled.
class CdBarButton : public QAbstractButton
{
    Q_OBJECT
public:
    CdBarButton(const CdButtonSpec &entry, QWidget *parent = nullptr);
    CdButton button() const { return button_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    CdButton button_;
};
