#pragma once

#include "controls/morphdisplay/morphproperties.h"
#include "controls/morphdisplay/morphrenderer.h"
#include "controls/morphdisplay/morphsettings.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QWidget>

// The seven-segment read-out of the time circuits and the speed display. It draws into a
// surface of its own logical size (what the host's design calls its size, in pixels) and
// shows that surface scaled to whatever rectangle the widget is given. Every property
// write stores the value as given and repaints what it affects; a write of the value
// already held does nothing at all (a Theme write still applies its preset). Nothing is
// range-checked, but no value makes it read or write outside its own tables.
//
// A host sites an instance by loading its stored settings and then giving it its size:
//     display->loadSettings(stored);
//     display->setLogicalSize(QSize(95, 57));
class MorphDisplay : public QWidget
{
    Q_OBJECT

public:
    using StoredSettings = QList<QPair<QString, QString>>;

    explicit MorphDisplay(QWidget *parent = nullptr);

    // Sizing repaints the whole display at the new size, as siting a control does.
    void setLogicalSize(QSize size);
    QSize logicalSize() const { return renderer_.size(); }
    // The logical surface, pixel for pixel; transparent outside the rounded outline.
    QImage surface() const;
    // The cells the last value drawing repainted.
    const MorphDrawLog &lastDraw() const { return renderer_.lastDraw(); }

    // A property by its stored name, its value as text (see MorphProperties for the
    // forms); a write goes through the same path as the typed setter.
    bool writeProperty(const QString &name, const QString &text, QString *error = nullptr);
    QString readProperty(const QString &name, bool *known = nullptr) const;

    // Every property takes its stored text, or its default when absent; a hexagonal or
    // trapezoidal style raises an odd segment width and height to the next even number;
    // then the display is rebuilt (the value is drawn at the next sizing or write).
    // Unknown names and unreadable values are skipped and reported; false then.
    bool loadSettings(const StoredSettings &stored, QString *error = nullptr);
    // Alphabetical; properties at their default are left out.
    StoredSettings saveSettings() const;
    const MorphSettings &settings() const { return s_; }

    float backAngle() const { return s_.backAngle; }
    void setBackAngle(float v) { write(&MorphSettings::backAngle, v); }
    quint32 backColor1() const { return s_.backColor1; }
    void setBackColor1(quint32 v) { write(&MorphSettings::backColor1, v); }
    quint32 backColor2() const { return s_.backColor2; }
    void setBackColor2(quint32 v) { write(&MorphSettings::backColor2, v); }
    bool backMiddleOut() const { return s_.backMiddleOut; }
    void setBackMiddleOut(bool v) { write(&MorphSettings::backMiddleOut, v); }
    quint32 borderColor() const { return s_.borderColor; }
    void setBorderColor(quint32 v) { write(&MorphSettings::borderColor, v); }
    qint16 borderWidth() const { return s_.borderWidth; }
    void setBorderWidth(qint16 v) { write(&MorphSettings::borderWidth, v); }
    quint32 burnInColor() const { return s_.burnInColor; }
    void setBurnInColor(quint32 v) { write(&MorphSettings::burnInColor, v); }
    quint32 burnInColorNeg() const { return s_.burnInColorNeg; }
    void setBurnInColorNeg(quint32 v) { write(&MorphSettings::burnInColorNeg, v); }
    qint32 curveBottomLeft() const { return s_.curveBottomLeft; }
    void setCurveBottomLeft(qint32 v) { write(&MorphSettings::curveBottomLeft, v); }
    qint32 curveBottomRight() const { return s_.curveBottomRight; }
    void setCurveBottomRight(qint32 v) { write(&MorphSettings::curveBottomRight, v); }
    qint32 curveTopLeft() const { return s_.curveTopLeft; }
    void setCurveTopLeft(qint32 v) { write(&MorphSettings::curveTopLeft, v); }
    qint32 curveTopRight() const { return s_.curveTopRight; }
    void setCurveTopRight(qint32 v) { write(&MorphSettings::curveTopRight, v); }
    qint32 decimalSeparator() const { return s_.decimalSeparator; }
    void setDecimalSeparator(qint32 v) { write(&MorphSettings::decimalSeparator, v); }
    qint32 interDigitGap() const { return s_.interDigitGap; }
    void setInterDigitGap(qint32 v) { write(&MorphSettings::interDigitGap, v); }
    qint32 interDigitGapExp() const { return s_.interDigitGapExp; }
    void setInterDigitGapExp(qint32 v) { write(&MorphSettings::interDigitGapExp, v); }
    qint32 interSegmentGap() const { return s_.interSegmentGap; }
    void setInterSegmentGap(qint32 v) { write(&MorphSettings::interSegmentGap, v); }
    qint32 interSegmentGapExp() const { return s_.interSegmentGapExp; }
    void setInterSegmentGapExp(qint32 v) { write(&MorphSettings::interSegmentGapExp, v); }
    qint32 numDigits() const { return s_.numDigits; }
    void setNumDigits(qint32 v) { write(&MorphSettings::numDigits, v); }
    qint32 numDigitsExp() const { return s_.numDigitsExp; }
    void setNumDigitsExp(qint32 v) { write(&MorphSettings::numDigitsExp, v); }
    const MorphPicture &picture() const { return s_.picture; }
    void setPicture(const MorphPicture &v) { write(&MorphSettings::picture, v); }
    qint32 pictureMode() const { return s_.pictureMode; }
    void setPictureMode(qint32 v) { write(&MorphSettings::pictureMode, v); }
    float seg3DAngle() const { return s_.seg3DAngle; }
    void setSeg3DAngle(float v) { write(&MorphSettings::seg3DAngle, v); }
    quint32 seg3DColor1() const { return s_.seg3DColor1; }
    void setSeg3DColor1(quint32 v) { write(&MorphSettings::seg3DColor1, v); }
    quint32 seg3DColor2() const { return s_.seg3DColor2; }
    void setSeg3DColor2(quint32 v) { write(&MorphSettings::seg3DColor2, v); }
    bool seg3DMiddleOut() const { return s_.seg3DMiddleOut; }
    void setSeg3DMiddleOut(bool v) { write(&MorphSettings::seg3DMiddleOut, v); }
    qint32 segmentFillStyle() const { return s_.segmentFillStyle; }
    void setSegmentFillStyle(qint32 v) { write(&MorphSettings::segmentFillStyle, v); }
    qint32 segmentHeight() const { return s_.segmentHeight; }
    void setSegmentHeight(qint32 v) { write(&MorphSettings::segmentHeight, v); }
    qint32 segmentHeightExp() const { return s_.segmentHeightExp; }
    void setSegmentHeightExp(qint32 v) { write(&MorphSettings::segmentHeightExp, v); }
    quint32 segmentLitColor() const { return s_.segmentLitColor; }
    void setSegmentLitColor(quint32 v) { write(&MorphSettings::segmentLitColor, v); }
    quint32 segmentLitColorNeg() const { return s_.segmentLitColorNeg; }
    void setSegmentLitColorNeg(quint32 v) { write(&MorphSettings::segmentLitColorNeg, v); }
    qint32 segmentStyle() const { return s_.segmentStyle; }
    void setSegmentStyle(qint32 v) { write(&MorphSettings::segmentStyle, v); }
    qint32 segmentStyleExp() const { return s_.segmentStyleExp; }
    void setSegmentStyleExp(qint32 v) { write(&MorphSettings::segmentStyleExp, v); }
    qint32 segmentWidth() const { return s_.segmentWidth; }
    void setSegmentWidth(qint32 v) { write(&MorphSettings::segmentWidth, v); }
    qint32 segmentWidthExp() const { return s_.segmentWidthExp; }
    void setSegmentWidthExp(qint32 v) { write(&MorphSettings::segmentWidthExp, v); }
    bool showBurnIn() const { return s_.showBurnIn; }
    void setShowBurnIn(bool v) { write(&MorphSettings::showBurnIn, v); }
    bool showExponent() const { return s_.showExponent; }
    void setShowExponent(bool v) { write(&MorphSettings::showExponent, v); }
    bool showThousandsSeparator() const { return s_.showThousandsSeparator; }
    void setShowThousandsSeparator(bool v) { write(&MorphSettings::showThousandsSeparator, v); }
    qint32 theme() const { return s_.theme; }
    void setTheme(qint32 v) { write(&MorphSettings::theme, v); }
    qint32 thousandsGrouping() const { return s_.thousandsGrouping; }
    void setThousandsGrouping(qint32 v) { write(&MorphSettings::thousandsGrouping, v); }
    qint32 thousandsSeparator() const { return s_.thousandsSeparator; }
    void setThousandsSeparator(qint32 v) { write(&MorphSettings::thousandsSeparator, v); }
    const QString &value() const { return s_.value; }
    void setValue(const QString &v) { write(&MorphSettings::value, v); }
    qint32 xOffset() const { return s_.xOffset; }
    void setXOffset(qint32 v) { write(&MorphSettings::xOffset, v); }
    qint32 xOffsetExp() const { return s_.xOffsetExp; }
    void setXOffsetExp(qint32 v) { write(&MorphSettings::xOffsetExp, v); }
    qint32 yOffset() const { return s_.yOffset; }
    void setYOffset(qint32 v) { write(&MorphSettings::yOffset, v); }
    qint32 yOffsetExp() const { return s_.yOffsetExp; }
    void setYOffsetExp(qint32 v) { write(&MorphSettings::yOffsetExp, v); }

    QSize sizeHint() const override { return logicalSize(); }

Q_SIGNALS:
    // A persisted property changed (Value and ThousandsSeparator after the drawing).
    void propertyChanged(const QString &name);
    // The logical size changed, by the host or by a theme.
    void logicalSizeChanged(QSize size);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    template <typename T>
    void write(T MorphSettings::*field, T v)
    {
        for (const MorphProperty &p : MorphProperties::all()) {
            if (std::holds_alternative<T MorphSettings::*>(p.field)
                && std::get<T MorphSettings::*>(p.field) == field) {
                MorphSettings next = s_;
                next.*field = std::move(v);
                store(p, std::move(next));
                return;
            }
        }
    }
    // Takes the written settings and sets off what the property's write does; a write
    // that changes nothing returns at once, except a preset, which is applied every time.
    void store(const MorphProperty &property, MorphSettings next);
    void afterWrite(const MorphProperty &property);
    void applyTheme();
    void resizeSurface(QSize size);

    MorphSettings s_;
    MorphRenderer renderer_;
};
