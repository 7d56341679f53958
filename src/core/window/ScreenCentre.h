// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quorvex {

// Where a window of `size` (frame included) goes to sit in the middle of a screen's work
// `area`. A window larger than the area keeps its top-left corner, and so its title bar,
// inside the area.
QPoint centredTopLeft(const QSize& size, const QRect& area);

// The largest client size, no larger than `wanted`, whose frame (the client with the
// `frame` margins round it) fits in the work `area`.
QSize fittedClientSize(const QSize& wanted, const QMargins& frame, const QRect& area);

} // namespace quorvex
