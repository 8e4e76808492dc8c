#include "jukebox/nowplaying.h"

#include "app/form1model.h"
#include "jukebox/nowplayingview.h"
#include "jukebox/timetexts.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"

const QString NowPlaying::kWebAddress = QStringLiteral("www.vantrel.example");

NowPlaying::NowPlaying(const Jukebox &jukebox, NowPlayingView &view, Transport &transport)
    : j_(jukebox), view_(view), transport_(transport)
{
}

void NowPlaying::followJukebox() { follow(*j_.media); }

void NowPlaying::followSearchPlayer() { follow(*j_.windowsMediaPlayer1); }

void NowPlaying::follow(MediaPlayer &player)
{
    const double position = player.currentPosition(); // seconds
    const double length = player.duration();          // seconds
    const int value = TimeTexts::wholeSeconds(position);
    const int max = TimeTexts::wholeSeconds(length);
    // Every tick: the user may have dragged the slider, or it refused a value out of range.
    view_.showTrackPosition(value, max);
    if (!(length > 0))
        return;
    // The texts change once a second; the follower asks forty times.
    if (value == shownElapsed_ && max == shownTotal_)
        return;
    shownElapsed_ = value;
    shownTotal_ = max;
    j_.model->setLabel11(TimeTexts::elapsed(value));
    j_.model->setLabel10(TimeTexts::total(max));
}

void NowPlaying::jukeboxMarquee() { runMarquee(jukeboxMarquee_, *j_.media, QString()); }

void NowPlaying::searchMarquee()
{
    // While a search result plays the jukebox is held stopped at its start.
    transport_.stop();
    runMarquee(searchMarquee_, *j_.windowsMediaPlayer1, QStringLiteral("Now Playing  "));
}

void NowPlaying::runMarquee(Marquee &marquee, const MediaPlayer &player, const QString &prefix)
{
    const Marquee::Frame frame = marquee.step(player.url());
    const QString text = prefix + frame.text;
    view_.showTitle(text, frame.alignment | Qt::AlignVCenter);
    copyReadouts();
}

void NowPlaying::copyReadouts()
{
    const Form1Model &m = *j_.model;
    shownElapsedText_ = m.label11();
    shownTotalText_ = m.label10();
    shownVolumeText_ = m.lblVolume();
    view_.showReadouts(shownElapsedText_, shownTotalText_, shownVolumeText_);
}

void NowPlaying::searchAddButton()
{
    if (!view_.hasSearchPanel())
        return;
    if (view_.searchStatus().isEmpty())
        view_.setSearchAddShown(false);
    else if (j_.windowsMediaPlayer1->currentPosition() != 0)
        view_.setSearchAddShown(true);
}

void NowPlaying::showVolume() { j_.model->setLblVolume(QString::number(j_.media->volume()) + QStringLiteral(" %")); }

void NowPlaying::showWebAddress() { view_.showMessage(kWebAddress); }
