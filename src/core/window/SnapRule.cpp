// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/window/SnapRule.h"

namespace quorvex {

namespace {
// Moves a dragged window's rectangle onto work-area edges it comes near, then back from edges it
// crosses, without changing its size. The edges are taken in turn, each test seeing the moves made
// before it. The caller has to keep the latches from one call to the next.
void moveTo(SnapRect& r, int left, int top)
{
    const int w = r.width();
    const int h = r.height();
    r = {left, top, left + w, top + h};
}
} // namespace

SnapRect applySnapRule(SnapRect r, const SnapArea& area, SnapLatches& latches)
{
    const int w = r.width();
    const int h = r.height();

    // With a distance of 50, a left of 30 snaps to 0; a following 40 stays, as the latch is set;
    // 60 clears it.
    if (r.left < area.distance) {
        if (!latches.left) {
            moveTo(r, 0, r.top);
            latches.left = true;
        }
    } else {
        latches.left = false;
    }

    if (r.top < area.distance) {
        if (!latches.top) {
            moveTo(r, r.left, 0);
            latches.top = true;
        }
    } else {
        latches.top = false;
    }

    if (r.right > area.right - area.distance) {
        if (!latches.right) {
            moveTo(r, area.right - w, r.top);
            latches.right = true;
        }
    } else {
        latches.right = false;
    }

    if (r.bottom > area.bottom - area.distance) {
        if (!latches.bottom) {
            moveTo(r, r.left, area.bottom - h);
            latches.bottom = true;
        }
    } else {
        latches.bottom = false;
    }

    // Never beyond the work area.
    if (r.top < 0)
        moveTo(r, r.left, 0);
    if (r.left < 0)
        moveTo(r, 0, r.top);
    if (r.right > area.right)
        moveTo(r, area.right - w, r.top);
    if (r.bottom > area.bottom)
        moveTo(r, r.left, area.bottom - h);
    return r;
}

} // namespace quorvex
