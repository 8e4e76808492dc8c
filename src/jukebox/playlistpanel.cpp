/*
 * Builds the "Frame2" panel, a ReadoutLabel title above a PlaylistBox. Both are created with the
 * panel as their parent, so the panel owns them. Each gets its place and its display font through
 * DesignSurface, and the box also gets a silver-on-black style sheet.
 */
#include "jukebox/playlistpanel.h"

#include "jukebox/marquee.h"
#include "jukebox/playlistbox.h"
#include "jukebox/readoutlabel.h"
#include "platform/designsurface.h"

#include <QLabel>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

PlaylistPanel::PlaylistPanel(QWidget *parent)
    : QFrame(parent), title_(new ReadoutLabel(this)), playlist_(new PlaylistBox(this))
{
    setObjectName(QStringLiteral("Frame2"));

    title_->setObjectName(QStringLiteral("lbltitle"));
    title_->setText(QStringLiteral("               Dadidodu Zuraz Idivevur "));
    // The title uses the shared read-out style and is sized to fit a full marquee window.
    title_->setStyleSheet(DesignSurface::readoutStyle());
    DesignSurface::place(title_, 1320, 60, 10215, 495);
    DesignSurface::setFont(title_, FontFamily::Display, 24, Weight::Bold, Slant::Italic);
    DesignSurface::setFitText(title_, QString(Marquee::kWindow, u'W')); // the marquee's whole window

    // The selector names the widget type, so the colours reach the box and none of its neighbours.
    playlist_->setStyleSheet(QStringLiteral("PlaylistBox { color: silver; background: black; }"));
    DesignSurface::place(playlist_, 120, 600, 12615, 1170);
    DesignSurface::setFont(playlist_, FontFamily::Display, 14.25, Weight::Bold, Slant::Italic);
}
