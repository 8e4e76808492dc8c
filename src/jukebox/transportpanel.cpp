/*
 * Builds the Frame3 panel of transport buttons: a top row of six and a bottom row of nine, each
 * sized so that its row fills the frame's width between equal margins. All captions in one row are
 * fitted to that row's longest caption.
 */
#include "jukebox/transportpanel.h"

#include "platform/designsurface.h"

#include <QPushButton>

namespace {

struct ButtonSpec
{
    const char *name;
    const char *caption;
};

// Left to right; the frame is 12855 x 1980 twips.
constexpr ButtonSpec kTopRow[] = {
    {"Command30", "SHUFFLE"}, {"Command31", "CONT"}, {"Command41", "Search"},
    {"Command18", "HIDE"},    {"Command32", "EXIT"}, {"Command29", "DELETE ITEM"},
};
constexpr ButtonSpec kBottomRow[] = {
    {"Command12", "Back"}, {"Command21", "NEXT"}, {"Command22", "STOP"},
    {"Command23", "PLAY"}, {"Command24", "PAUSE"}, {"Command25", "ADD"},
    {"Command26", "LOAD"}, {"Command27", "SAVE"}, {"Command28", "CLEAR"},
};

constexpr int kMargin = 120;   // twips
constexpr int kGap = 90;       // twips between buttons
constexpr int kRowHeight = 810;
constexpr int kFrameWidth = 12855;

template <size_t N>
void placeRow(QWidget *parent, const ButtonSpec (&row)[N], int top)
{
    // The frame's width minus both margins and the gaps, shared out: the top row gets (12855 - 240
    // - 450) / 6 = 2027 twips, and the bottom row gets (12855 - 240 - 720) / 9 = 1321 twips.
    const int width = (kFrameWidth - 2 * kMargin - int(N - 1) * kGap) / int(N);
    // One caption size per row: the longest caption sets it for all.
    QString longest;
    // Only a strictly longer caption replaces the current one, so on a tie the first caption is
    // kept: "PAUSE" rather than "CLEAR" in the bottom row.
    for (const ButtonSpec &item : row)
        if (qstrlen(item.caption) > size_t(longest.size()))
            longest = QString::fromLatin1(item.caption);
    for (size_t i = 0; i < N; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(row[i].caption), parent);
        b->setObjectName(QString::fromLatin1(row[i].name));
        b->setFocusPolicy(Qt::NoFocus);
        DesignSurface::place(b, kMargin + int(i) * (width + kGap), top, width, kRowHeight);
        DesignSurface::setFont(b, DesignSurface::FontFamily::Display, 27.75, DesignSurface::Weight::Bold,
                               DesignSurface::Slant::Italic);
        DesignSurface::setFitText(b, longest);
    }
}

} // namespace

TransportPanel::TransportPanel(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame3"));
    placeRow(this, kTopRow, 120);
    // The second row starts at 120 + 810 + 120 = 1050 and ends at 1860, which leaves the same
    // 120-twip margin below it inside the 1980-twip frame.
    placeRow(this, kBottomRow, 120 + kRowHeight + 120);
}
