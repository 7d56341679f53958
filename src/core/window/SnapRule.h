// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

// A window rectangle in screen pixels; right and bottom are exclusive edges (left + width).
struct SnapRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int width() const { return right - left; }
    int height() const { return bottom - top; }
    friend bool operator==(const SnapRect&, const SnapRect&) = default;
};

// One latch per edge: set when the window snapped to that edge, cleared when it leaves the
// edge's zone again, so a window snaps once as it enters a zone and can then be dragged freely.
struct SnapLatches
{
    bool left = false;
    bool top = false;
    bool right = false;
    bool bottom = false;
    friend bool operator==(const SnapLatches&, const SnapLatches&) = default;
};

struct SnapArea
{
    int right = 0; // WorkAreaRight
    int bottom = 0; // WorkAreaBottom
    int distance = 50; // SnapDistance
};

// The rectangle a dragged window is moved to: snapped to the work-area edges it came near,
// then kept inside the work area. Updates the latches.
SnapRect applySnapRule(SnapRect proposed, const SnapArea& area, SnapLatches& latches);

} // namespace quorvex
