/*
 * Lays out the CD panel's children in twips through DesignSurface and acts as the CdView of the
 * CdControl it owns. The control writes the labels and shows or hides the bar through the setters
 * here, and clicks on the bar reach the control's press.
 */
#include "cd/cdpanel.h"

#include "cd/cdcontrol.h"
#include "cd/cdcontrolbar.h"
#include "cd/cdpanelpicture.h"
#include "platform/designsurface.h"

#include <QLabel>

using DesignSurface::FontFamily;
using DesignSurface::Weight;

namespace {

QLabel *readout(QWidget *parent, const char *name, const QRect &twips)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: rgb(0, 192, 192); background: black;"));
    DesignSurface::place(label, twips);
    DesignSurface::setFont(label, FontFamily::Sans, 13.5, Weight::Bold);
    return label;
}

} // namespace

CdPanel::CdPanel(QWidget *parent, CdDevice &device, MediaPlayer &jukebox, TimerTable &timers,
                 std::function<void()> hidePlaylistTitle)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame8"));
    auto *picture = new CdPanelPicture(this);
    // Placed 120 twips up: the picture draws its plate 120 twips below its own top.
    DesignSurface::place(picture, 0, -120, 4695, 1695);
    status_ = readout(this, "Label31", {2520, 360, 1575, 495});
    track_ = readout(this, "Label32", {720, 360, 1815, 495});
    DesignSurface::setFitText(status_, QStringLiteral("Music CD"));
    DesignSurface::setFitText(track_, QStringLiteral("Track: 99"));
    bar_ = new CdControlBar(this);
    DesignSurface::place(bar_, 600, 1080, 3660, 375);
    // Must follow the labels and the bar: the control's constructor at once calls setStatusText
    // and setTrackText on this view.
    control_ = std::make_unique<CdControl>(device, jukebox, timers, *this, std::move(hidePlaylistTitle));
    connect(bar_, &CdControlBar::pressed, this, [this](CdButton button) { control_->press(button); });
}

// Defined here, where CdControl is a complete type, as the unique_ptr's destructor requires.
CdPanel::~CdPanel() = default;

void CdPanel::setStatusText(const QString &text)
{
    status_->setText(text);
}

void CdPanel::setTrackText(const QString &text) { track_->setText(text); }

void CdPanel::setTrackDetails(const QString &details)
{
    track_->setToolTip(details);
    track_->setAccessibleDescription(details);
}

void CdPanel::setBarVisible(bool visible) { bar_->setVisible(visible); }

// isHidden looks only at the bar's own flag, so this stays true while the panel itself is not
// shown and the control's timer keeps running.
bool CdPanel::barVisible() const { return !bar_->isHidden(); }
