/*
 * Builds the now-playing strip, the frame "Picture10". It holds three read-out labels made from a
 * table, the track-position slider with its caption, and the balance slider between two speaker
 * pictures. It also holds the Continuous and Shuffle indicators, which start hidden. The sliders
 * are made in the initializer list, and the body then places them. Each position is given in twips
 * through DesignSurface.
 */
#include "jukebox/nowplayingstrip.h"

#include "controls/slider/slider.h"
#include "controls/slider/dashboardsliders.h"
#include "jukebox/indicatorpictures.h"
#include "jukebox/readoutlabel.h"
#include "platform/designsurface.h"

#include <QLabel>
#include <iterator>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

// One read-out label: its object name, starting text, widest usual text and rectangle in twips (x,
// y, width, height).
struct ReadoutSpec
{
    const char *name;
    const char *text;
    const char *widest; // the longest text it usually shows
    QRect twips;
    Qt::Alignment alignment;
};

// The order here is the index order of readouts_, which the static_assert ties to kReadoutCount.
const ReadoutSpec kReadouts[] = {
    {"Label4", "00:00", "000:00", {1200, 240, 2655, 855}, Qt::AlignLeft | Qt::AlignVCenter},
    {"Label19", "\\00:00", "/000:00", {4080, 240, 2775, 855}, Qt::AlignLeft | Qt::AlignVCenter},
    {"Label20", "", "100 %", {10920, 240, 1695, 855}, Qt::AlignRight | Qt::AlignVCenter},
};

// Plain QLabel unless a subclass such as ReadoutLabel is named.
template <typename Label = QLabel>
Label *makeLabel(QWidget *parent, const char *name, const QString &text, const QRect &twips)
{
    return DesignSurface::make<Label>(parent, {name, twips}, text);
}

} // namespace

NowPlayingStrip::NowPlayingStrip(QWidget *parent)
    : QFrame(parent), timeSlider_(makeTimeSlider(this)), balanceSlider_(makeBalanceSlider(this))
{
    setObjectName(QStringLiteral("Picture10"));
    static_assert(std::size(kReadouts) == kReadoutCount);
    for (size_t i = 0; i < std::size(kReadouts); ++i) {
        const ReadoutSpec &r = kReadouts[i];
        auto *label = makeLabel<ReadoutLabel>(this, r.name, QString::fromLatin1(r.text), r.twips);
        label->setGlyphs(ReadoutLabel::Glyphs::FromPictures); // redrawn every second while playing
        readouts_[i] = label;
        label->setAlignment(r.alignment);
        label->setStyleSheet(DesignSurface::readoutStyle());
        DesignSurface::setFont(label, FontFamily::Display, 48, Weight::Normal, Slant::Italic);
        // The widest usual text is given here, not the starting one. Label20, for example, starts
        // empty but is given "100 %".
        DesignSurface::setFitText(label, QString::fromLatin1(r.widest));
    }

    // The slider sits under the first read-out, starting at the same x of 1200 twips.
    DesignSurface::place(timeSlider_, 1200, 1170, 2445, 120);
    QLabel *caption = makeLabel(this, "Label15", QStringLiteral("TRACK POSITION SLIDER"), {3780, 1110, 4200, 240});
    caption->setStyleSheet(QStringLiteral("color: #ffb000; background: transparent;"));
    DesignSurface::setFont(caption, FontFamily::Display, 7, Weight::Bold, Slant::Italic);

    // The balance slider sits between a picture of each end: left and right speaker.
    QLabel *left = makeLabel(this, "Image2", {}, {10560, 1110, 240, 240});
    left->setPixmap(balanceEndPicture(BalanceEnd::Left));
    left->setScaledContents(true);
    DesignSurface::place(balanceSlider_, 10920, 1170, 1215, 120);
    QLabel *right = makeLabel(this, "Image3", {}, {12255, 1110, 240, 240});
    right->setPixmap(balanceEndPicture(BalanceEnd::Right));
    right->setScaledContents(true);

    // The pointer is kept in cont_ so the indicator can be shown later. Like shuff, it starts
    // hidden.
    QLabel *cont = cont_ = makeLabel(this, "cont", {}, {8400, 1020, 900, 360});
    cont->setPixmap(modeIndicatorPicture(ModeIndicator::Continuous));
    cont->setScaledContents(true);
    cont->setToolTip(QStringLiteral("Cont."));
    cont->hide();
    QLabel *shuff = shuff_ = makeLabel(this, "shuff", {}, {9420, 1020, 900, 360});
    shuff->setPixmap(modeIndicatorPicture(ModeIndicator::Shuffle));
    shuff->setScaledContents(true);
    shuff->setToolTip(QStringLiteral("Shuffle"));
    shuff->hide();
}
