#pragma once

#include "controls/common/systemcolour.h"
#include "controls/slider/barlook.h"
#include "controls/slider/slidermath.h"
#include "platform/timertable.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// One saved design-time setting: pictures as PNG bytes (empty for none), BackColor as an
// unsigned colour value, everything else as int.
struct SliderProperty
{
    QString name;
    QVariant value;
};
using SliderProperties = QList<SliderProperty>;

// A slider drawn entirely from pictures: a track, a progress fill from the track's start up
// to the bar, and a bar with a normal, a hover and a pressed look.
//
// The control paints a logical surface at its own pixel size (setLogicalSize) and shows it
// scaled to whatever rectangle the container gives the widget; pointer positions are mapped
// back to logical pixels before anything else sees them. Setting Value from code never
// raises change(), so a caller can follow a playing track without feedback. Min, Max and
// Value writes that change nothing return at once, so a caller may write every tick.
class Slider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int Min READ min WRITE setMin)
    Q_PROPERTY(int max READ max WRITE setMax)
    Q_PROPERTY(int Value READ value WRITE setValue)
    Q_PROPERTY(qint16 LargeChange READ largeChange WRITE setLargeChange)
    Q_PROPERTY(int Position READ position WRITE setPosition)
    Q_PROPERTY(quint32 BackColor READ backColor WRITE setBackColor)
    Q_PROPERTY(QImage PictureBack READ pictureBack WRITE setPictureBack)
    Q_PROPERTY(QImage PictureProgress READ pictureProgress WRITE setPictureProgress)
    Q_PROPERTY(QImage Bar READ bar WRITE setBar)
    Q_PROPERTY(QImage BarOver READ barOver WRITE setBarOver)
    Q_PROPERTY(QImage BarDown READ barDown WRITE setBarDown)
    Q_PROPERTY(QImage MouseIcon READ mouseIcon WRITE setMouseIcon)

public:
    // Colour as 0x00BBGGRR; with the top bit set the low byte names a system colour.
    using OleColor = quint32;
    static constexpr OleColor ButtonFace = SystemColour::ButtonFace;

    // Button and Shift arguments of the mouse signals are bit sets of these.
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int MiddleButton = 4;
    static constexpr int ShiftMask = 1;
    static constexpr int CtrlMask = 2;
    static constexpr int AltMask = 4;

    explicit Slider(QWidget *parent = nullptr);

    qint32 min() const { return min_; }
    void setMin(qint32 min);
    qint32 max() const { return max_; }
    void setMax(qint32 max);
    qint32 value() const { return value_; }
    // Ignored when out of [min, max] or while the bar is held; never raises change().
    void setValue(qint32 value);
    qint16 largeChange() const { return largeChange_; }
    // Accepted only when below max; 0 makes a click beside the bar jump to the click.
    void setLargeChange(qint16 step);
    qint32 position() const { return position_; }
    // 0 vertical, anything else horizontal; swaps the logical width and height.
    void setPosition(qint32 position);
    OleColor backColor() const { return backColor_; }
    void setBackColor(OleColor color);

    QImage pictureBack() const { return back_.picture; }
    void setPictureBack(const QImage &picture);
    QImage pictureProgress() const { return progress_.picture; }
    void setPictureProgress(const QImage &picture);
    QImage bar() const { return bar_.picture; }
    void setBar(const QImage &picture);
    QImage barOver() const { return barOver_.picture; }
    void setBarOver(const QImage &picture);
    QImage barDown() const { return barDown_.picture; }
    void setBarDown(const QImage &picture);
    QImage mouseIcon() const { return mouseIcon_; }
    void setMouseIcon(const QImage &picture);

    // Clears every picture; does not redraw.
    void ResetPictures();

    // The control's own size in pixels, independent of the widget's geometry.
    QSize logicalSize() const { return logicalSize_; }
    void setLogicalSize(const QSize &size);
    // What the control shows, at its logical size.
    QImage surface() const { return surface_; }

    // Design-time settings in the order they are saved; defaults are left out where the
    // format says so.
    SliderProperties saveProperties() const;
    // Stores everything as saved, without range checks, keeping the current logical size.
    void restoreProperties(const SliderProperties &properties);

    // Whether the pointer is over the track, asked every 10 ms while the bar shows its
    // hover look. The default asks which widget lies under the screen pointer.
    void setPointerOverTrackProbe(std::function<bool()> probe);
    // That 10 ms check as `over` of a window's table, so it runs with the window's timers
    // (on a virtual clock in tests); the table must stop before the slider goes. Until then
    // the slider runs it on a table and Qt timers of its own.
    void attachHoverTimer(TimerTable &timers, TimerTable::Handle over);

    QSize sizeHint() const override { return logicalSize_; }

Q_SIGNALS:
    // The user moved the slider; value is the new Value.
    void change(qint32 value);
    // x and y are logical pixels on the track.
    void mouseDown(int button, int shift, double x, double y);
    void mouseUp(int button, int shift, double x, double y);
    void mouseMove(int button, int shift, double x, double y);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    enum class Recompute { No, Yes };
    enum class SizeSwap { Swap, Keep };

    // A picture surface: a picture drawn unscaled at the top left of an area of its own size.
    struct Surface
    {
        QSize size; // pixels
        QImage picture;
    };

    void Redraw(BarLook look, Recompute recompute);
    // The one place where a new range or value reaches the look.
    void rangeOrValueChanged();
    void UpdateValueFromBar();
    void resizeSurfaces();
    void applyPosition(qint32 position, SizeSwap swap);
    void writeValue(qint64 value);
    void overTimerTick();
    void applyMouseIcon();

    SliderMath::Orientation orientation() const;
    qint32 trackLength() const;
    qint32 barLength() const;
    QColor resolvedColor(OleColor color) const;
    QImage render(const Surface &surface, const QColor &background) const;
    QPointF toLogical(const QPointF &widgetPos) const;
    double along(const QPointF &logicalPos) const;

    qint32 min_ = 0;
    qint32 max_ = 100;
    qint32 value_ = 0;
    qint16 largeChange_ = 0;
    qint32 position_ = 0;
    OleColor backColor_ = ButtonFace;
    QImage mouseIcon_;

    Surface back_;     // the visible track
    Surface progress_; // the progress fill
    Surface bar_;      // its size is the bar's size for all three looks
    Surface barOver_;
    Surface barDown_;

    QSize logicalSize_;
    QImage surface_; // what is shown, at logicalSize_

    qint32 offset_ = 0; // pixels from the track's start to the bar's leading edge
    bool dragging_ = false;
    bool pressed_ = false;
    bool hovering_ = false;
    // Where a click beside the bar will land on release; kept apart from offset_ so that
    // values written while the button is down do not cancel the jump.
    std::optional<qint32> pendingJump_;
    BarLook lastLook_ = BarLook::Normal;

    std::unique_ptr<TimerRunner> ownRunner_;   // until attachHoverTimer()
    std::unique_ptr<TimerTable> ownTimers_;    // after its runner: destroyed first
    TimerTable *timers_ = nullptr;             // the table the check runs on
    TimerTable::Handle overTimer_;
    std::function<bool()> pointerOverTrack_;
};
