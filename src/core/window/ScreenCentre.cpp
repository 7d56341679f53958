/*
 * Halves the spare width and height, then clamps, because a window larger than the area makes the
 * spare negative.
 */
#include "window/ScreenCentre.h"

#include <algorithm>

namespace quorvex {

QPoint centredTopLeft(const QSize& size, const QRect& area)
{
    const int left = area.left() + (area.width() - size.width()) / 2;
    const int top = area.top() + (area.height() - size.height()) / 2;
    return {std::max(left, area.left()), std::max(top, area.top())};
}

} // namespace quorvex
