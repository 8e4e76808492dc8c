#include "jukebox/nowplaying.h"

#include "controls/slider/slider.h"
#include "jukebox/timetexts.h"
#include "jukebox/transport.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"

#include <QLabel>

const QString NowPlaying::kWebAddress = QStringLiteral("www.vantrel.example");

namespace {

// The followers run forty times a second: a label or slider is only touched when what it
// shows changes, so an unchanged read-out costs no repaint.
void setText(QLabel *label, const QString &text)
{
    if (label && label->text() != text)
        label->setText(text);
}

QLabel *label(const QWidget *form, const char *name)
{
    return NamedWidgets::find<QLabel>(form, QString::fromLatin1(name));
}

} // namespace

NowPlaying::NowPlaying(const Jukebox &jukebox, Transport &transport)
    : j_(jukebox), transport_(transport),
      timeSlider_(NamedWidgets::find<Slider>(jukebox.form, QStringLiteral("TimeSlider"))),
      elapsed_(label(jukebox.form, "Label11")), total_(label(jukebox.form, "Label10")),
      volume_(label(jukebox.form, "lblVolume")), elapsedShown_(label(jukebox.form, "Label4")),
      totalShown_(label(jukebox.form, "Label19")), volumeShown_(label(jukebox.form, "Label20")),
      title_(label(jukebox.form, "lbltitle")), message_(label(jukebox.form, "Label13")),
      searchPanel_(NamedWidgets::find(jukebox.form, QStringLiteral("Frame7")))
{
    if (!searchPanel_)
        searchPanel_ = jukebox.form;
}

template <class T>
T *NowPlaying::lookUp(QPointer<T> &cache, const char *name)
{
    if (!cache)
        cache = NamedWidgets::find<T>(searchPanel_, QString::fromLatin1(name));
    return cache.data();
}

void NowPlaying::followJukebox() { follow(*j_.media); }

void NowPlaying::followSearchPlayer() { follow(*j_.windowsMediaPlayer1); }

void NowPlaying::follow(MediaPlayer &player)
{
    const double position = player.currentPosition(); // seconds
    const double length = player.duration();          // seconds
    if (timeSlider_) {
        // Out of range values are ignored by the slider itself.
        timeSlider_->setValue(TimeTexts::wholeSeconds(position));
        timeSlider_->setMax(TimeTexts::wholeSeconds(length));
    }
    if (!(length > 0))
        return;
    // The texts change once a second; the follower asks forty times.
    const int elapsed = TimeTexts::wholeSeconds(position);
    const int total = TimeTexts::wholeSeconds(length);
    if (elapsed == shownElapsed_ && total == shownTotal_)
        return;
    shownElapsed_ = elapsed;
    shownTotal_ = total;
    setText(elapsed_, TimeTexts::elapsed(elapsed));
    setText(total_, TimeTexts::total(total));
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
    if (title_) {
        const Qt::Alignment alignment = frame.alignment | Qt::AlignVCenter;
        if (title_->alignment() != alignment)
            title_->setAlignment(alignment);
        setText(title_, prefix + frame.text);
    }
    copyReadouts();
}

void NowPlaying::copyReadouts()
{
    if (elapsed_)
        setText(elapsedShown_, elapsed_->text());
    if (total_)
        setText(totalShown_, total_->text());
    if (volume_)
        setText(volumeShown_, volume_->text());
}

void NowPlaying::searchAddButton()
{
    QLabel *status = lookUp(searchStatus_, "Label26");
    QWidget *add = lookUp(searchAdd_, "Command39");
    if (!status || !add)
        return;
    if (status->text().isEmpty())
        add->hide();
    else if (j_.windowsMediaPlayer1->currentPosition() != 0)
        add->show();
}

void NowPlaying::showVolume() { setText(volume_, QString::number(j_.media->volume()) + QStringLiteral(" %")); }

void NowPlaying::showWebAddress() { setText(message_, kWebAddress); }

QString NowPlaying::shownElapsed() const { return elapsedShown_ ? elapsedShown_->text() : QString(); }

QString NowPlaying::shownTotal() const { return totalShown_ ? totalShown_->text() : QString(); }

QString NowPlaying::shownVolume() const { return volumeShown_ ? volumeShown_->text() : QString(); }
