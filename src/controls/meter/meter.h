#pragma once

#include "controls/meter/meterproperties.h"
#include "controls/meter/metersettings.h"
#include "controls/meter/meterstyles.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QWidget>

#include <array>
#include <span>
#include <vector>

// A pair of analogue VU meters, left and right channel, whose needles jump to the peak of
// each sample block it is given (no ballistics: a needle goes straight to the point of the
// latest peak, at most every second block). Whoever listens to the sound input feeds it
// through GotData. It draws a logical surface at the dials' pixel sizes, laid out in twips,
// and shows it scaled to the widget. The two levels are readable through the accessible
// description.
class Meter : public QWidget
{
    Q_OBJECT

public:
    using StoredSettings = QList<QPair<QString, QString>>;

    explicit Meter(QWidget *parent = nullptr);

    // One captured block, channels interleaved with left at even indices; the span need
    // not outlive the call.
    void GotData(std::span<const qint16> intBuffer);
    // Both needles to rest, whatever the update counter stood at.
    void rest();

    // Every property takes its stored text, or its default when absent, in the saved
    // order; unreadable values are skipped and reported, false then.
    bool loadSettings(const StoredSettings &stored, QString *error = nullptr);
    // In the saved order; properties at their default are left out.
    StoredSettings saveSettings() const;

    qint32 style() const { return s_.style; }
    void setStyle(qint32 style);
    quint32 needleColor() const;            // left needle of the current style; 0 outside 0..3
    void setNeedleColor(quint32 colour);    // both needles of the current style
    qint16 needleWidth() const;
    void setNeedleWidth(qint16 width);
    quint32 backColor() const { return s_.backColor; }
    void setBackColor(quint32 colour);
    qint32 separation() const { return s_.separation; }
    void setSeparation(qint32 twips);
    qint32 orientation() const { return s_.orientation; }
    void setOrientation(qint32 orientation);
    quint32 meter3BackColor() const { return s_.meter3BackColor; }
    void setMeter3BackColor(quint32 colour); // ignored unless the style is 2

    // The layout, in twips of the host: the whole control and each dial.
    QSize sizeTwips() const { return sizeTwips_; }
    QRect dialTwips(MeterSide side) const { return dialTwips_[size_t(side)]; }
    // Pixels of the logical surface, twips / 15.
    QSize logicalSize() const;

    // Where the current style's needle points, in pixels of its dial; and its colour
    // (0x00BBGGRR) and width as set.
    QPoint needleEnd(MeterSide side) const;
    QPoint needleEnd(int style, MeterSide side) const;
    quint32 needleColor(int style, MeterSide side) const;
    // The last peaks handled, 1..32768, and the levels of the last needle move (0..1).
    int peak(MeterSide side) const { return peaks_[size_t(side)]; }
    double level(MeterSide side) const { return levels_[size_t(side)]; }
    int updateCounter() const { return updateCounter_; }

    // The dial picture of a style as it is now (style 2 carries its corner colour).
    QImage dial(int style, MeterSide side) const;
    // The logical surface, pixel for pixel.
    QImage surface() const;

    QSize sizeHint() const override { return logicalSize(); }

Q_SIGNALS:
    // A saved property changed: raised by writes of Style only, as the host expects.
    void propertyChanged(const QString &name);
    // The layout gave the control a new size; the host places it again.
    void sizeTwipsChanged(QSize twips);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Needle
    {
        QPoint end;
        quint32 colour = 0;
        qint16 width = 1;
    };

    void updateStep(double left, double right);
    void layOut();
    void paintCorners();
    void render(QPainter &p) const;
    void describe();

    MeterSettings s_;
    std::array<std::array<Needle, 2>, MeterStyles::kCount> needles_;
    std::array<std::array<QImage, 2>, MeterStyles::kCount> dials_;
    std::vector<qint16> samples_ = std::vector<qint16>(1024, 0);
    int updateCounter_ = 0;
    std::array<int, 2> peaks_{1, 1};
    std::array<double, 2> levels_{0, 0};
    QSize sizeTwips_;
    std::array<QRect, 2> dialTwips_;
};
