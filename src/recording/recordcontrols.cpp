#include "recording/recordcontrols.h"

#include "platform/designsurface.h"
#include "platform/timertable.h"
#include "recording/form100.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {


enum class Picture { Record, Stop };

QPixmap picture(Picture kind, bool enabled)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 200, 200), 1.5));
    if (kind == Picture::Record) {
        QRadialGradient glow(QPointF(13, 12), 14);
        glow.setColorAt(0, enabled ? QColor(255, 150, 140) : QColor(150, 150, 150));
        glow.setColorAt(1, enabled ? QColor(200, 0, 0) : QColor(80, 80, 80));
        p.setBrush(glow);
        p.drawEllipse(QPointF(16, 16), 12, 12);
    } else {
        QLinearGradient metal(QPointF(6, 6), QPointF(26, 26));
        metal.setColorAt(0, enabled ? QColor(245, 245, 245) : QColor(110, 110, 110));
        metal.setColorAt(1, enabled ? QColor(150, 150, 160) : QColor(60, 60, 60));
        p.setBrush(metal);
        p.drawRoundedRect(QRectF(7, 7, 18, 18), 2, 2);
    }
    return pixmap;
}

QPushButton *pictureButton(QWidget *parent, const char *name, const char *tip, Picture kind, const QRect &twips)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(QString::fromLatin1(tip));
    b->setAccessibleName(b->toolTip());
    QIcon icon;
    icon.addPixmap(picture(kind, true), QIcon::Normal);
    icon.addPixmap(picture(kind, false), QIcon::Disabled);
    b->setIcon(icon);
    b->setIconSize(QSize(24, 24));
    b->setFocusPolicy(Qt::NoFocus);
    b->setStyleSheet(QStringLiteral("QPushButton { background: black; border: 1px solid #404040; }"
                                    "QPushButton:pressed { background: #303030; }"));
    DesignSurface::place(b, twips);
    return b;
}

QLabel *timeLabel(QWidget *parent, const char *name, const char *text, const QRect &twips)
{
    auto *l = new QLabel(QString::fromLatin1(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("color: rgb(128, 255, 255); background: black;"));
    DesignSurface::place(l, twips);
    DesignSurface::setFont(l, FontFamily::Display, 18, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(l, QString::fromLatin1(text));
    l->hide();
    return l;
}

} // namespace

RecordControls::RecordControls(QWidget *djPanel, Recorder &recorder, Dialogs &dialogs)
    : QObject(djPanel), panel_(djPanel), recorder_(recorder), dialogs_(dialogs)
{
    command47_ = pictureButton(djPanel, "Command47", "Record ", Picture::Record, {8880, 7800, 585, 495});
    command48_ = pictureButton(djPanel, "Command48", "Stop ", Picture::Stop, {9600, 7800, 585, 495});
    command48_->setEnabled(false);
    command51_ = new QPushButton(QStringLiteral("Recording Properties"), djPanel);
    command51_->setObjectName(QStringLiteral("Command51"));
    command51_->setFocusPolicy(Qt::NoFocus);
    command51_->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 128, 0); color: black; }"));
    DesignSurface::place(command51_, 10440, 7680, 2535, 615);
    DesignSurface::setFont(command51_, FontFamily::Sans, 9.75, Weight::Bold);

    label43_ = new QLabel(QStringLiteral("RECORDING "), djPanel);
    label43_->setObjectName(QStringLiteral("Label43"));
    label43_->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255); background: black;"));
    DesignSurface::place(label43_, 5280, 8760, 3135, 495);
    DesignSurface::setFont(label43_, FontFamily::Display, 24, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(label43_, label43_->text());
    label43_->hide();
    label41_ = timeLabel(djPanel, "Label41", "00", {8640, 8760, 615, 375});
    label42_ = timeLabel(djPanel, "Label42", "Hours", {9600, 8760, 1095, 495});
    label38_ = timeLabel(djPanel, "Label38", "00", {10920, 8760, 615, 375});
    label40_ = timeLabel(djPanel, "Label40", "Mins", {11760, 8760, 975, 375});
    label39_ = timeLabel(djPanel, "Label39", "00", {12840, 8760, 735, 375});
    label37_ = timeLabel(djPanel, "Label37", "Secs", {13800, 8760, 975, 495});

    connect(command47_, &QPushButton::clicked, this, &RecordControls::Command47_Click);
    connect(command48_, &QPushButton::clicked, this, &RecordControls::Command48_Click);
    connect(command51_, &QPushButton::clicked, this, &RecordControls::Command51_Click);
}

RecordControls::~RecordControls() = default;

void RecordControls::attachTimers(TimerTable &timers, TimerTable::Handle timer24, TimerTable::Handle timer25)
{
    timers_ = &timers;
    timer24_ = timer24;
    timers.setHandler(timer24, [this] { Timer24_Timer(); });
    timers.setHandler(timer25, [this, timer25] {
        // What it watches changes only by the user's doings and the recorder's messages.
        const bool counting = timers_->isEnabled(timer24_);
        Timer25_Timer();
        if (counting == timers_->isEnabled(timer24_))
            timers_->rest(timer25);
    });
}

Form100 &RecordControls::ensureWindow()
{
    if (!form100_) {
        form100_ = std::make_unique<Form100>(recorder_, dialogs_);
        connect(form100_.get(), &Form100::abandoned, this, &RecordControls::toIdle);
    }
    return *form100_;
}

void RecordControls::closeWindow()
{
    if (!form100_)
        return;
    if (form100_->isRecording())
        form100_->command3()->click();
    form100_->close();
}

void RecordControls::showTime(bool visible)
{
    for (QLabel *l : {label41_, label42_, label38_, label40_, label39_, label37_})
        l->setVisible(visible);
}

void RecordControls::Command47_Click()
{
    label43_->show();
    showTime(true);
    clock_.reset();
    label41_->setText(clock_.texts().hours);
    label38_->setText(clock_.texts().minutes);
    label39_->setText(clock_.texts().seconds);
    command47_->setEnabled(false);
    command48_->setEnabled(true);
    ensureWindow().command1()->click();
}

void RecordControls::Command48_Click()
{
    showTime(false);
    command47_->setEnabled(true);
    command48_->setEnabled(false);
    ensureWindow().command3()->click();
    if (timers_)
        timers_->setEnabled(timer24_, false);
    label43_->hide();
}

void RecordControls::toIdle()
{
    showTime(false);
    command47_->setEnabled(true);
    command48_->setEnabled(false);
    if (timers_)
        timers_->setEnabled(timer24_, false);
    label43_->hide();
}

void RecordControls::Command51_Click()
{
    Form100 &w = ensureWindow();
    w.showMaximized();
    w.raise();
    w.activateWindow();
}

void RecordControls::Timer25_Timer()
{
    Form100 &w = ensureWindow();
    // Counts only while a take runs, so the clock never runs over nothing (the folder
    // browser is modal and timers fire behind it).
    if (!w.outputFileText().isEmpty() && !label38_->isHidden() && w.isRecording() && timers_)
        timers_->setEnabled(timer24_, true);
}

void RecordControls::Timer24_Timer()
{
    clock_.tick();
    label38_->setText(clock_.texts().minutes);
    label41_->setText(clock_.texts().hours);
    label39_->setText(clock_.texts().seconds);
}
