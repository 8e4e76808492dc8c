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
    QRect twips; // relative to the strip; its left end is under the MENU button
    bool visible;
};

const ButtonSpec kButtons[] = {
    {"Command42", "DJ MIX", {1650, 110, 1500, 735}, true},
    {"Command35", "VOL-", {3240, 110, 1050, 735}, false},
    {"Command17", "VOL+", {4380, 110, 1050, 735}, false},
    {"Command34", "HELP", {5520, 110, 1100, 735}, true},
    {"Command4", "EXIT", {6710, 110, 1100, 735}, true},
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
        DesignSurface::setFont(b, FontFamily::Display, 18, Weight::Bold, Slant::Italic);
        b->setVisible(item.visible);
    }

    auto *message = new QLabel(this);
    message->setObjectName(QStringLiteral("Label13"));
    message->setAlignment(Qt::AlignCenter);
    message->setStyleSheet(QStringLiteral("color: #80ff80; background: transparent;"));
    DesignSurface::place(message, 120, 1000, 7660, 600);
    DesignSurface::setFont(message, FontFamily::Display, 24, Weight::Bold, Slant::Italic);

    for (const HolderSpec &item : kHolders) {
        auto *holder = new QLabel(QString::fromLatin1(item.text), this);
        holder->setObjectName(QString::fromLatin1(item.name));
        holder->hide();
    }
}
