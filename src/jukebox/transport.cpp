#include "jukebox/transport.h"

#include "controls/slider/slider.h"
#include "jukebox/playlistbox.h"
#include "platform/cddevice.h"
#include "platform/dialogs.h"
#include "platform/mediaplayer.h"
#include "platform/namedwidgets.h"

#include <QLabel>
#include <cmath>

void Transport::selectFromCode(int row)
{
    j_.playlist->select(row);
    j_.songTitle->setText(j_.media->url());
    j_.playlist->horizental();
}

void Transport::next()
{
    NamedWidgets::show(j_.form, {"Picture14", "Frame2", "Frame3", "Playlist", "Picture10"});
    NamedWidgets::hide(j_.form, {"MorphDisplay10"});
    j_.media->setEnabled(true);
    const int row = j_.playlist->selectedIndex() + 1;
    if (row >= j_.playlist->count())
        return;
    selectFromCode(row);
    playSelected();
}

void Transport::back()
{
    NamedWidgets::show(j_.form, {"Picture14", "Frame2", "Playlist", "Picture10"});
    NamedWidgets::hide(j_.form, {"MorphDisplay10"});
    const int selected = j_.playlist->selectedIndex();
    if (selected < 0)
        return;
    selectFromCode(selected - 1);
    playSelected();
}

void Transport::playSelected()
{
    // With nothing selected the entry is "", which unloads the player: playback stops.
    j_.media->setUrl(j_.playlist->entry(j_.playlist->selectedIndex()));
    j_.media->play();
    j_.songTitle->setText(j_.media->url());
}

void Transport::playEntry(int row)
{
    j_.songTitle->setText(j_.playlist->entry(row));
    j_.cd->close();
    j_.media->setUrl(j_.songTitle->text());
    if (j_.songTitle->text().isEmpty()) {
        j_.dialogs->message(QStringLiteral("No file to play"), QStringLiteral("Error"));
        return;
    }
    j_.media->play();
    if (auto *slider = NamedWidgets::find<Slider>(j_.form, QStringLiteral("TimeSlider")))
        slider->setMax(int(std::lround(j_.media->duration())));
}
