#include "app/controlstrip.h"

#include "platform/designsurface.h"

#include <QLabel>
#include <QPushButton>

using DesignSurface::FontFamily;
using DesignSurface::Slant;
using DesignSurface::Weight;

namespace {

struct ButtonSpec
{
    const char *name;
    const char *caption;
    QRect twips; // relative to the strip
    double points;
    bool visible;
};

// The audio-CD panel lies over the middle of the strip (1750..6115 across, 230..1805 down);
// the buttons share the free columns beside it. The left column's top holds the MENU
// button, which stands on the dashboard itself.
const ButtonSpec kButtons[] = {
    {"Command42", "DJ MIX", {100, 920, 1550, 500}, 14, true},
    {"Command34", "HELP", {100, 1480, 1550, 500}, 14, true},
    {"Command35", "VOL-", {6215, 110, 760, 735}, 18, false},
    {"Command17", "VOL+", {7040, 110, 760, 735}, 18, false},
    {"Command4", "EXIT", {6215, 920, 1585, 1060}, 18, true},
};

struct HolderSpec
{
    const char *name;
    const char *text;
};

const HolderSpec kHolders[] = {
    {"SongTitle", ""}, {"Label11", "00:00"}, {"Label10", "\\00:00"}, {"lblVolume", ""},
};

} // namespace

ControlStrip::ControlStrip(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture8"));
    for (const ButtonSpec &item : kButtons) {
        auto *b = new QPushButton(QString::fromLatin1(item.caption), this);
        b->setObjectName(QString::fromLatin1(item.name));
        b->setFocusPolicy(Qt::NoFocus);
        DesignSurface::place(b, item.twips);
        DesignSurface::setFont(b, FontFamily::Display, item.points, Weight::Bold, Slant::Italic);
        b->setVisible(item.visible);
    }

    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("Label13"));
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(DesignSurface::readoutStyle());
    // Under the CD panel, the one free place wide enough for a line of text.
    DesignSurface::place(message, 1750, 1815, 4365, 230);
    DesignSurface::setFont(message, FontFamily::Display, 10, Weight::Bold, Slant::Italic);

    for (const HolderSpec &item : kHolders) {
        auto *holder = new QLabel(QString::fromLatin1(item.text), this);
        holder->setObjectName(QString::fromLatin1(item.name));
        holder->hide();
    }
}
