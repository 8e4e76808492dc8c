#pragma once

#include <QWidget>

// The small lamp pictures of the time circuits, drawn at whatever size the surface gives
// them. Outside its lamps the picture is transparent, so the dashboard shows through.
class LampPicture : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        UnlitColon, // two grey round lamps, one above the other, covering a lit colon
        LitEntry,   // one white, lit oval lamp filling the picture
    };

    LampPicture(Kind kind, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
};
