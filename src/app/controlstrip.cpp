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
// In the order of ControlStrip::Button.
const ButtonSpec kButtons[] = {
    {"Command42", "DJ MIX", {100, 920, 1550, 500}, 14, true},
    {"Command34", "HELP", {100, 1480, 1550, 500}, 14, true},
    {"Command35", "VOL-", {6215, 110, 760, 735}, 18, false},
    {"Command17", "VOL+", {7040, 110, 760, 735}, 18, false},
    {"Command4", "EXIT", {6215, 920, 1585, 1060}, 18, true},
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
        buttons_.push_back(b);
    }

    auto *message = message_ = new QLabel(this);
    message->setObjectName(QStringLiteral("Label13"));
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(DesignSurface::readoutStyle());
    // Under the CD panel, the one free place wide enough for a line of text.
    DesignSurface::place(message, 1750, 1815, 4365, 230);
    DesignSurface::setFont(message, FontFamily::Display, 10, Weight::Bold, Slant::Italic);
}
