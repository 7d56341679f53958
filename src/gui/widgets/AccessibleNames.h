// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace quorvex {

// Gives every control of a window that takes the keyboard focus and has no accessible name
// yet the name a screen reader should say: a button's own text, else the text of the label
// that names it (its buddy, or the label beside it in its layout), else its tip. A control
// inside another (the text field of an editable drop-down, of a spin box) takes the name of
// the control around it.
void nameControls(QWidget* window);

} // namespace quorvex
