#pragma once

#include "jukebox/jukebox.h"
#include "jukebox/marquee.h"

#include <QPointer>
#include <QString>

class QLabel;
class Slider;
class Transport;

// What the now-playing strip shows while a track plays: the time followers, the title
// marquees with the read-out copies, the search panel's "ADD" button, the volume text and
// the control strip's message. The controls of the strip are looked up once; those of
// panels that come later (the search panel) on every tick until they exist.
class NowPlaying
{
public:
    static const QString kWebAddress; // shown in the message label

    NowPlaying(const Jukebox &jukebox, Transport &transport);

    void followJukebox();      // Timer11
    void followSearchPlayer(); // Timer21
    void jukeboxMarquee();     // Timer16
    void searchMarquee();      // Timer23
    void searchAddButton();    // Timer20
    void showVolume();         // Timer60, its volume step
    void showWebAddress();     // TimeSlider's MouseMove

    // The strip's read-outs as shown (Label4, Label19, Label20); the mini window copies them.
    QString shownElapsed() const;
    QString shownTotal() const;
    QString shownVolume() const;

private:
    void follow(MediaPlayer &player);
    void runMarquee(Marquee &marquee, const MediaPlayer &player, const QString &prefix);
    void copyReadouts();
    template <class T>
    T *lookUp(QPointer<T> &cache, const char *name);

    Jukebox j_;
    Transport &transport_;
    Marquee jukeboxMarquee_;
    Marquee searchMarquee_;

    Slider *timeSlider_;
    QLabel *elapsed_;  // Label11
    QLabel *total_;    // Label10
    QLabel *volume_;   // lblVolume
    QLabel *elapsedShown_; // Label4
    QLabel *totalShown_;   // Label19
    QLabel *volumeShown_;  // Label20
    QLabel *title_;    // lbltitle
    QLabel *message_;  // Label13
    int shownElapsed_ = -1; // whole seconds in Label11 and Label10, written by both followers
    int shownTotal_ = -1;
    QWidget *searchPanel_;          // Frame7, where the search controls are looked for
    QPointer<QLabel> searchStatus_; // Label26
    QPointer<QWidget> searchAdd_;   // Command39
};
