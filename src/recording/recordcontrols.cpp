/*
 * Puts the take controls on the DJ panel: picture buttons for Record and Stop, an orange Recording
 * Properties button, and a RECORDING banner with hours, minutes and seconds labels. showArmed
 * switches between idle (labels hidden, Record enabled) and armed (labels shown, Stop enabled).
 * Session signals keep this in step: elapsedChanged copies the clock's texts into the labels, and
 * a return to Idle disarms. The recording window is created only on first need, through
 * ensureWindow.
 */
#include "recording/recordcontrols.h"

#include "platform/designsurface.h"
#include "recording/form100.h"
#include "recording/recordingsession.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

enum class Picture { Record, Stop };

// Draws a 32 by 32 picture, a red disc for Record or a grey square for Stop; the disabled version
// uses grey tones for the same shape.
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

// The icon holds a Normal and a Disabled pixmap, so when showArmed enables or disables the button,
// Qt draws the matching picture. NoFocus keeps the button from ever taking keyboard focus.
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
    // The fitted size comes from the initial text, which is "00" for the numbers and the unit word
    // for the units.
    DesignSurface::setFitText(l, QString::fromLatin1(text));
    return l;
}

} // namespace

// The controls are parented to the DJ panel, so they are deleted with it.
RecordControls::RecordControls(QWidget *djPanel, RecordingSession &session, Recorder &recorder, TimerRunner &runner)
    : QObject(djPanel), session_(session), recorder_(recorder), runner_(runner)
{
    record_ = pictureButton(djPanel, "Command47", "Record ", Picture::Record, {8880, 7800, 585, 495});
    stop_ = pictureButton(djPanel, "Command48", "Stop ", Picture::Stop, {9600, 7800, 585, 495});
    properties_ = new QPushButton(QStringLiteral("Recording Properties"), djPanel);
    properties_->setObjectName(QStringLiteral("Command51"));
    properties_->setFocusPolicy(Qt::NoFocus);
    properties_->setStyleSheet(QStringLiteral("QPushButton { background: rgb(255, 128, 0); color: black; }"));
    DesignSurface::place(properties_, 10440, 7680, 2535, 615);
    DesignSurface::setFont(properties_, FontFamily::Sans, 9.75, Weight::Bold);

    banner_ = new QLabel(QStringLiteral("RECORDING "), djPanel);
    banner_->setObjectName(QStringLiteral("Label43"));
    banner_->setStyleSheet(QStringLiteral("color: rgb(0, 255, 255); background: black;"));
    DesignSurface::place(banner_, 5280, 8760, 3135, 495);
    DesignSurface::setFont(banner_, FontFamily::Display, 24, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(banner_, banner_->text());
    hours_ = timeLabel(djPanel, "Label41", "00", {8640, 8760, 615, 375});
    hoursUnit_ = timeLabel(djPanel, "Label42", "Hours", {9600, 8760, 1095, 495});
    minutes_ = timeLabel(djPanel, "Label38", "00", {10920, 8760, 615, 375});
    minutesUnit_ = timeLabel(djPanel, "Label40", "Mins", {11760, 8760, 975, 375});
    seconds_ = timeLabel(djPanel, "Label39", "00", {12840, 8760, 735, 375});
    secondsUnit_ = timeLabel(djPanel, "Label37", "Secs", {13800, 8760, 975, 495});
    // Starts idle: the banner and time labels hidden, Record enabled and Stop disabled.
    showArmed(false);

    connect(record_, &QPushButton::clicked, this, &RecordControls::Command47_Click);
    connect(stop_, &QPushButton::clicked, this, &RecordControls::Command48_Click);
    connect(properties_, &QPushButton::clicked, this, &RecordControls::Command51_Click);
    connect(&session_, &RecordingSession::tickStarterChecked, this, [this] { ensureWindow(); });
    connect(&session_, &RecordingSession::elapsedChanged, this, &RecordControls::showElapsed);
    // A take that broke off, or could not start, leaves nothing to count.
    connect(&session_, &RecordingSession::stateChanged, this, [this](RecordingSession::State state) {
        if (state == RecordingSession::State::Idle)
            showArmed(false);
    });
}

RecordControls::~RecordControls() = default;

Form100 &RecordControls::ensureWindow()
{
    // The window is built on first use and kept afterwards; each later call returns the same form.
    if (!form100_)
        form100_ = std::make_unique<Form100>(session_, recorder_, runner_);
    return *form100_;
}

void RecordControls::closeWindow()
{
    // The session is stopped before the window is closed, and a window that was never created is
    // not created here.
    session_.stop();
    if (form100_)
        form100_->close();
}

void RecordControls::showArmed(bool armed)
{
    // The banner, the numbers and their units are shown only while armed, and Record and Stop are
    // always in opposite enabled states.
    for (QLabel *l : {banner_, hours_, hoursUnit_, minutes_, minutesUnit_, seconds_, secondsUnit_})
        l->setVisible(armed);
    record_->setEnabled(!armed);
    stop_->setEnabled(armed);
}

void RecordControls::showElapsed()
{
    // Copies the clock's texts as they are, so they read "00" until a number first changes and
    // then plain decimal.
    hours_->setText(session_.clock().texts().hours);
    minutes_->setText(session_.clock().texts().minutes);
    seconds_->setText(session_.clock().texts().seconds);
}

void RecordControls::Command47_Click()
{
    // The panel is armed before the session starts, and a false return from start undoes it; a
    // start that fails later is undone by the Idle state handler.
    showArmed(true);
    ensureWindow();
    if (!session_.start())
        showArmed(false);
}

void RecordControls::Command48_Click()
{
    // Disarms first, so the panel shows idle even while the session is still stopping.
    showArmed(false);
    session_.stop();
}

void RecordControls::Command51_Click()
{
    // Creates the window if needed, then maximises it and brings it to the front.
    Form100 &w = ensureWindow();
    w.showMaximized();
    w.raise();
    w.activateWindow();
}
