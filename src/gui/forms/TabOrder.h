// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

class QWidget;

namespace quorvex {

// The controls Tab stops at inside `root`, in the order a reader meets them: the items of a
// box layout in its direction, of a grid or form layout row by row and left to right; a tab
// widget's tab bar and then its pages in the order of their tabs. Children no layout places
// come after the placed ones, in the order they were made. A container that hands its focus
// on to a child (a focus proxy) keeps its own place in Qt's chain, and Tab reaching that place
// jumps to the child: a form's own controls should not be built that way.
std::vector<QWidget*> tabStopsAsRead(QWidget* root);

// Chains the Tab order of a window's controls as tabStopsAsRead() gives them, again each
// time the window is shown: so the order also holds for the controls a window adds after it
// was built.
void keepTabOrderAsRead(QWidget* window);

} // namespace quorvex
