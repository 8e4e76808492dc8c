#pragma once

#include <QWidget>

class QPainter;

// The DJ panel's two pictures, drawn in code at any size: two turntables with a mixing
// desk between them, and the small logo beside the meter.
class DjPicture : public QWidget
{
    Q_OBJECT
public:
    enum class Kind { Turntables, Logo };
    DjPicture(Kind kind, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintTurntables(QPainter &p) const;
    void paintLogo(QPainter &p) const;

    Kind kind_;
};
