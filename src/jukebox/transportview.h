#pragma once

// The pieces of the dashboard that the jukebox's transport shows and hides, by the names
// the system gives them.
enum class TransportPiece {
    Lbltitle,       // the title marquee
    Frame6,         // the album-art frame
    Frame2,         // the playlist panel
    Frame3,         // the transport buttons
    Picture10,      // the now-playing strip
    Picture14,      // the stripes under it
    Command35,      // VOL-
    Command17,      // VOL+
    Playlist,       // the playlist itself
    MorphDisplay10, // the speed display, shown while the jukebox rests
    MMControl1,     // the CD control bar
    Cont,           // the continuous indicator
    Shuff,          // the shuffle indicator
};

// What the transport needs of the window: the pieces it shows or hides and the track
// slider `TimeSlider`.
class TransportView
{
public:
    virtual ~TransportView() = default;

    virtual void setShown(TransportPiece piece, bool shown) = 0;
    virtual int timeSliderValue() const = 0;
    virtual void setTimeSliderValue(int seconds) = 0;
    virtual void setTimeSliderMax(int seconds) = 0;
};
