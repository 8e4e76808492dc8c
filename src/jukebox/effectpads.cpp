/*
 * Puts one styled, unfocusable push button per kPads entry on the DJ panel, at grid positions
 * worked out from fixed twip sizes, and makes each click play that pad's file. play stops the
 * shared player, points it at the file in the program folder and starts it, so clicking a pad
 * again starts its sound over.
 */
#include "jukebox/effectpads.h"

#include "platform/designsurface.h"
#include "platform/mediaplayer.h"
#include "platform/programfolder.h"

#include <QPushButton>

// Rows and columns count from 1; the constructor subtracts one before multiplying.
const EffectPads::Pad EffectPads::kPads[10] = {
    {"Command49", "Countdown 5-4-3-2-1", 1, 1, "\\Countdown 5 4 3 2 1 - with voice over.mp3"},
    {"Command50", "THX Sound Effect", 1, 2, "\\THX Sound Effect.mp3"},
    {"Command52", "Turns Me On", 1, 3, "\\Sound Effect -Turns Me On.mp3"},
    {"Command53", "Lightning Storm", 1, 4, "\\Lightning Storm Sound Effect.mp3"},
    {"Command54", "Dont Fuck With The dj", 1, 5, "\\Dont Fuck With The Dj.mp3"},
    {"Command55", "Thunder", 2, 1, "\\Thunder.mp3"},
    {"Command56", "Punching Sound", 2, 2, "\\new punching sound effects.mp3"},
    {"Command57", "Fire Truck", 2, 3, "\\Fire Truck Siren Sound Effect.mp3"},
    {"Command58", "Spin Back", 2, 4, "\\Spin Back.mp3"},
    {"Command59", "I Know Your Gonna Dig This", 2, 5, "\\I Know You're Gonna Dig This.mp3"},
};

namespace {

// Twips on the DJ panel (15480 x 11565): the band under the cross-fader, the Auto DJ
// toggle and the recording clock, which end near 9400.
constexpr int kLeft = 240;
constexpr int kTop = 9540;
constexpr int kWidth = 2904;
constexpr int kHeight = 855;
constexpr int kGap = 120;

const char *const kPadStyle = R"(
QPushButton { color: black; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #d4d4d4, stop:1 #8c8c8c);
              border: 1px solid #e8e8e8; border-radius: 3px; }
QPushButton:hover { color: #303030; border-color: white; }
QPushButton:pressed { background: #707070; }
)";

} // namespace

EffectPads::EffectPads(QWidget *djPanel, MediaPlayer *player) : QObject(djPanel), player_(player)
{
    for (const Pad &pad : kPads) {
        auto *b = new QPushButton(QString::fromLatin1(pad.caption), djPanel);
        b->setObjectName(QString::fromLatin1(pad.name));
        // Clicking a pad leaves keyboard focus where it was.
        b->setFocusPolicy(Qt::NoFocus);
        b->setStyleSheet(QString::fromLatin1(kPadStyle));
        // Each step is a pad plus a gap, 3024 across and 975 down: row 2, column 3 lands at x 240
        // + 2 * 3024 = 6288, y 9540 + 975 = 10515; the last pad ends at x 15240 and y 11370,
        // inside the panel.
        DesignSurface::place(b, kLeft + (pad.column - 1) * (kWidth + kGap), kTop + (pad.row - 1) * (kHeight + kGap),
                             kWidth, kHeight);
        DesignSurface::setFont(b, DesignSurface::FontFamily::Display, 15.75, DesignSurface::Weight::Bold,
                               DesignSurface::Slant::Italic);
        // pad refers to an element of the static kPads, which lives as long as the program, so the
        // reference holds after the loop ends.
        connect(b, &QPushButton::clicked, this, [this, &pad] { play(pad); });
    }
}

void EffectPads::play(const Pad &pad)
{
    player_->stop();
    player_->setUrl(ProgramFolder::file(QString::fromLatin1(pad.file)));
    player_->play();
}
