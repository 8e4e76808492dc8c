#pragma once

#include <QImage>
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

    // The picture at `size` pixels, transparent outside its lamps.
    QImage render(const QSize &size) const;

    // A lamp that blinks stays shown and only stops drawing: what lies beneath shows as if
    // it were hidden, without the dashboard's relayout a hide or show costs every second.
    void setDrawn(bool drawn);
    bool isDrawn() const { return drawn_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind kind_;
    bool drawn_ = true;
    QImage cache_; // render() at the size in device pixels, made on the first paint at each size
};
