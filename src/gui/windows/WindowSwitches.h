// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

// What the saved setup switches at once in the main window.
class WindowSwitches
{
public:
    virtual ~WindowSwitches() = default;
    virtual void setToolBarShown(bool shown) = 0;
    // The balloon tips of the main window (SelectWindowToolTips, RemoveToolTipW).
    virtual void setToolTipsShown(bool shown) = 0;
};

} // namespace quorvex
