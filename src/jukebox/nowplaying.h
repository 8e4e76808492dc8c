#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/marquee.h"

#include <QMetaObject>
#include <QString>
#include <optional>
#include <vector>

class NowPlayingView;
class Transport;

// What the now-playing strip shows while a track plays: the time followers, the title
// marquees with the read-out copies, the search panel's "ADD" button, the volume text and
// the control strip's message. The time and volume texts live in the window's model
// (Label11, Label10, lblVolume); the marquee copies them to the strip.
class NowPlaying
{
public:
    static const QString kWebAddress; // shown in the message label

    NowPlaying(const Jukebox &jukebox, NowPlayingView &view, Transport &transport);
    ~NowPlaying();
    NowPlaying(const NowPlaying &) = delete;
    NowPlaying &operator=(const NowPlaying &) = delete;

    void followJukebox();      // Timer11
    void followSearchPlayer(); // Timer21
    void jukeboxMarquee();     // Timer16
    void searchMarquee();      // Timer23
    bool searchAddButton();    // Timer20; false when nothing it shows can change by itself
    bool showVolume();         // Timer60, its volume step; true when the text changed
    void showWebAddress();     // TimeSlider's MouseMove

    // The strip's read-outs as shown (Label4, Label19, Label20); the mini window copies them.
    QString shownElapsed() const { return shownElapsedText_; }
    QString shownTotal() const { return shownTotalText_; }
    QString shownVolume() const { return shownVolumeText_; }

    // For how long nothing the follower shows can change by itself (a rest for the timer
    // table); none while it may change unseen, such as a length still to come.
    static std::optional<int> quietFor(const MediaPlayer &player);

private:
    void follow(MediaPlayer &player);
    void runMarquee(Marquee &marquee, const MediaPlayer &player, const QString &prefix);
    void copyReadouts();

    Jukebox j_;
    NowPlayingView &view_;
    Transport &transport_;
    Marquee jukeboxMarquee_;
    Marquee searchMarquee_;

    int shownElapsed_ = -1; // whole seconds in Label11 and Label10, written by both followers
    int shownTotal_ = -1;
    QString shownElapsedText_ = QStringLiteral("00:00");
    QString shownTotalText_ = QStringLiteral("\\00:00");
    QString shownVolumeText_;
    std::vector<QMetaObject::Connection> readoutWatch_; // wakes the resting marquee
};
