#pragma once

#include "app/form1.h"
#include "testplatform.h"

#include <QDateTime>
#include <QImage>
#include <QString>
#include <memory>

class MorphDisplay;

// The real main window after start-up, with the clock set and the virtual timers at 0.
struct CircuitsFixture
{
    explicit CircuitsFixture(const QDateTime &time);
    ~CircuitsFixture();

    QWidget *widget(const QString &name) const;
    MorphDisplay *display(const QString &name) const;
    QString value(const QString &display) const; // a MorphDisplay's Value
    // A label's caption, a text box's text, or a field of the circuits' state (DATAMIN ...).
    QString text(const QString &name) const;
    bool visible(const QString &name) const;
    bool lampShown(const QString &name) const; // visible and drawing
    bool timer(const char *name) const;

    void click(const QString &name);
    void keys(const QString &digits); // presses the keypad's buttons
    void advance(int ms) { tp.timers->advance(ms); }
    qint64 now() const { return tp.timers->now(); }

    // The values of one row, day/year/hour/minute, joined by "|".
    QString row(const char *day, const char *year, const char *hour, const char *minute) const;

    TestPlatform tp;
    std::unique_ptr<Form1> form;
};

// The digits a seven-segment read-out shows, read from its lit pixels: one character per
// cell, ' ' for a dark cell, '?' for a pattern that is no digit.
namespace SegmentReader {
struct Cells
{
    int count;
    int left;    // x of the first cell, pixels
    int top;     // y of every cell
    int pitch;   // from one cell to the next
    int width;
    int height;
};
QString read(const QImage &image, const Cells &cells, bool (*lit)(QRgb));
} // namespace SegmentReader
