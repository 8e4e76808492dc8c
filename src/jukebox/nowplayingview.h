#pragma once

#include <QString>
#include <Qt>

// What the now-playing read-outs write to the window. The followers call forty times a
// second with mostly the same values: a view touches a control only when what it shows
// changes.
class NowPlayingView
{
public:
    virtual ~NowPlayingView() = default;

    // `TimeSlider` follows the player: the value first, then the range (an out-of-range
    // value is ignored by the slider).
    virtual void showTrackPosition(int seconds, int lengthSeconds) = 0;
    virtual void showTitle(const QString &text, Qt::Alignment alignment) = 0; // lbltitle
    // The strip's read-outs Label4, Label19 and Label20.
    virtual void showReadouts(const QString &elapsed, const QString &total, const QString &volume) = 0;
    virtual void showMessage(const QString &text) = 0; // Label13

    // The search panel's status text `Label26` and its "ADD" button `Command39`; false
    // while there is no search panel.
    virtual bool hasSearchPanel() const = 0;
    virtual QString searchStatus() const = 0;
    virtual void setSearchAddShown(bool shown) = 0;
};
