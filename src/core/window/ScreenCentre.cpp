// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window/ScreenCentre.h"

#include <algorithm>

namespace quorvex {

// Works out where a window goes in a work area, and how large its client may be, in whole pixels.
QPoint centredTopLeft(const QSize& size, const QRect& area)
{
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    // A width of 1200 in an area 1000 wide from 0 gives -100, raised to 0.
    return {std::max(left, area.left()), std::max(top, area.top())};
}

QSize fittedClientSize(const QSize& wanted, const QMargins& frame, const QRect& area)
{
    const int width = area.width() - frame.left() - frame.right();
    const int height = area.height() - frame.top() - frame.bottom();
    // Never below 1, even where the frame alone fills the area.
    return {std::max(1, std::min(wanted.width(), width)),
        std::max(1, std::min(wanted.height(), height))};
}

} // namespace quorvex
