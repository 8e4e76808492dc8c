#pragma once

#include <QLabel>

// A one-line label that ends a text too long for it with "…" instead of cutting it in the
// middle of a letter. text() and the accessible name keep the whole text.
class ElidedLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

    // What is drawn at the label's present width.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};
