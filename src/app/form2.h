#pragma once

#include "platform/timertable.h"

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

class MiniBackground;
class PictureBox;
class QLabel;
class TimerRunner;

// The mini now-playing window: a tall, narrow window at the right edge of the screen that
// copies the title, the times, the volume and the album-art picture of the main window.
// It controls nothing but the way back: a click on its picture asks for the main window.
class Form2 : public QWidget
{
    Q_OBJECT
public:
    // What the window copies from the main window, read on each refresh.
    struct Feed
    {
        std::function<int()> pictureCount;   // the album-art picture count
        std::function<QImage()> picture;     // what the album-art box holds; null: its default
        std::function<QString()> elapsed;    // the now-playing strip's read-outs
        std::function<QString()> total;
        std::function<QString()> volume;
        std::function<QString()> songTitle;  // the current-file text
        std::function<bool()> djPanelShown;
    };

    static QString caption(); // the window's caption, not shown: it has no border
    static constexpr int kWidthTwips = 7410;
    static constexpr int kHeightTwips = 12930;

    // The timers run on `runner` from now on, as the window's own table.
    Form2(Feed feed, TimerRunner &runner);
    ~Form2() override;

    // "HIDE": the first time places the window on `screen` (pixels) and fills it; every
    // time shows it.
    void open(const QRect &screen);

    TimerTable &timers() { return *timers_; }

    // The window's scale and rectangle on a screen: against the right edge, its bottom 750
    // twips above the screen's bottom, scaled up on screens larger than the design screen.
    static double scaleFor(const QSize &screen);
    static QRect placement(const QRect &screen);

Q_SIGNALS:
    void restoreRequested();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void load();        // Form_Load
    void refresh();     // Timer2
    void showPicture(); // Timer1
    void setTitle();

    Feed feed_;
    std::unique_ptr<TimerTable> timers_;
    TimerTable::Handle timer1_; // the picture change
    MiniBackground *picture2_;
    QLabel *label1_;
    QLabel *label2_;
    QLabel *label3_;
    QLabel *label4_;
    PictureBox *image1_;
    bool loaded_ = false;
};
