/*
 * Builds the bar's buttons from kCdButtons in that array's order. Each button's click turns into
 * one pressed signal carrying its CdButton.
 */
#include "cd/cdcontrolbar.h"

#include "cd/cdbarbutton.h"
#include "platform/designsurface.h"

#include <iterator>

namespace {
constexpr int kBarWidthTwips = 3660;
constexpr int kBarHeightTwips = 375;
} // namespace

CdControlBar::CdControlBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MMControl1"));
    setAccessibleName(QStringLiteral("CD control"));
    const int count = int(std::size(kCdButtons));
    for (int i = 0; i < count; ++i) {
        auto *b = new CdBarButton(kCdButtons[i], this);
        // Equal shares of the bar, their edges rounded once so no gap opens between them.
        const int left = i * kBarWidthTwips / count;
        DesignSurface::place(b, left, 0, (i + 1) * kBarWidthTwips / count - left, kBarHeightTwips);
        b->setEnabled(kCdButtons[i].button != CdButton::Record);
        const CdButton which = kCdButtons[i].button;
        connect(b, &QAbstractButton::clicked, this, [this, which] { Q_EMIT pressed(which); });
    }
}
