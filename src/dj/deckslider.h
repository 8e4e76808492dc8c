#pragma once

#include <QSlider>

// A horizontal slider that tells the user's own touches apart from values set by code:
// userPressed when the user takes hold of it (a press jumps the handle to the press),
// userReleased with the value where the user let go. Keys count as a press and a release.
class DeckSlider : public QSlider
{
    Q_OBJECT
public:
    explicit DeckSlider(QWidget *parent = nullptr);

    // A value from code: no signal of the user's, and ignored while the user holds it.
    void setValueFromCode(int value);

Q_SIGNALS:
    void userPressed();
    void userReleased(int value);
    void userMoved(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool fromCode_ = false;
};
