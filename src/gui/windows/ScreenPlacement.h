// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace quorvex {

// The margins the window manager's frame adds round a window: the window's own once it has
// been framed, else those of another framed window of the program, else a usual title bar
// and border (none on platforms without frames).
QMargins expectedFrameMargins(const QWidget* window);

// The work area of the screen a window shows on (its parent's screen before it is shown).
QRect workAreaOf(const QWidget* window);

// The client size of a window whose content wants `wanted`: all of it when the frame fits in
// the work area, else as much as fits, with room for the scroll bar the clipped direction
// needs.
QSize fittedWindowSize(const QWidget* window, const QSize& wanted);

// Where a window goes to sit in the middle of its work area, its frame included.
QPoint centredPosition(const QWidget* window);

} // namespace quorvex
