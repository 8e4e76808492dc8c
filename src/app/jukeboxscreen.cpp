/*
 * Adapts the dashboard panels to the transport and now-playing views. Each TransportPiece is
 * mapped to a widget that one of the panels hands out, and text setters skip writes that would
 * change nothing. The search panel is set later and held by a QPointer, so search calls do nothing
 * while it is unset or has been destroyed.
 */
#include "app/jukeboxscreen.h"

#include "app/controlstrip.h"
#include "cd/cdpanel.h"
#include "controls/slider/slider.h"
#include "jukebox/albumartframe.h"
#include "jukebox/nowplayingstrip.h"
#include "jukebox/playlistbox.h"
#include "jukebox/playlistpanel.h"
#include "search/searchpanel.h"

#include <QLabel>
#include <QPushButton>

namespace {

void setText(QLabel *label, const QString &text)
{
    // Avoids a setText call when a periodic refresh repeats the text the label already shows.
    if (label->text() != text)
        label->setText(text);
}

} // namespace

QWidget *JukeboxScreen::piece(TransportPiece piece) const
{
    // Most pieces resolve to a panel or to a control inside one. MMControl1 has no widget here and
    // ends at the nullptr return.
    switch (piece) {
    case TransportPiece::Lbltitle:
        return p_.playlist->title();
    case TransportPiece::Frame6:
        return p_.albumArt;
    case TransportPiece::Frame2:
        return p_.playlist;
    case TransportPiece::Frame3:
        return p_.transport;
    case TransportPiece::Picture10:
        return p_.strip;
    case TransportPiece::Picture14:
        return p_.stripes;
    case TransportPiece::Command35:
        return p_.controls->button(ControlStrip::Button::Command35);
    case TransportPiece::Command17:
        return p_.controls->button(ControlStrip::Button::Command17);
    case TransportPiece::Playlist:
        return p_.playlist->playlist();
    case TransportPiece::MorphDisplay10:
        return p_.speedDisplay;
    case TransportPiece::Cont:
        return p_.strip->continuousIndicator();
    case TransportPiece::Shuff:
        return p_.strip->shuffleIndicator();
    case TransportPiece::MMControl1:
        break; // the CD panel shows its own bar
    }
    return nullptr;
}

void JukeboxScreen::setShown(TransportPiece which, bool shown)
{
    // Handled before piece(), which gives nullptr for MMControl1. Shows or hides the CD panel's
    // own bar instead.
    if (which == TransportPiece::MMControl1) {
        p_.cd->setBarVisible(shown);
        return;
    }
    if (QWidget *w = piece(which))
        w->setVisible(shown);
}

int JukeboxScreen::timeSliderValue() const { return p_.strip->timeSlider()->value(); }

void JukeboxScreen::setTimeSliderValue(int seconds) { p_.strip->timeSlider()->setValue(seconds); }

void JukeboxScreen::setTimeSliderMax(int seconds) { p_.strip->timeSlider()->setMax(seconds); }

void JukeboxScreen::showTrackPosition(int seconds, int lengthSeconds)
{
    // Forty times a second; the slider ignores writes that change nothing.
    Slider *slider = p_.strip->timeSlider();
    slider->setValue(seconds);
    slider->setMax(lengthSeconds);
}

void JukeboxScreen::showTitle(const QString &text, Qt::Alignment alignment)
{
    QLabel *title = p_.playlist->title();
    // Alignment is compared before it is set, like the text, so an unchanged title causes no write
    // at all.
    if (title->alignment() != alignment)
        title->setAlignment(alignment);
    setText(title, text);
}

void JukeboxScreen::showReadouts(const QString &elapsed, const QString &total, const QString &volume)
{
    setText(p_.strip->elapsed(), elapsed);
    setText(p_.strip->total(), total);
    setText(p_.strip->volume(), volume);
}

void JukeboxScreen::showMessage(const QString &text) { setText(p_.controls->message(), text); }

// Without a search panel the status reads as an empty QString.
QString JukeboxScreen::searchStatus() const { return search_ ? search_->status() : QString(); }

void JukeboxScreen::setSearchAddShown(bool shown)
{
    // Without a search panel the add button is neither shown nor hidden.
    if (search_)
        search_->addButton()->setVisible(shown);
}
