// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

namespace quorvex {

// The contrast ratio of two colours as the web's accessibility guidelines measure it: from
// 1 (the same) to 21 (black on white). Text wants at least 4.5.
double contrastRatio(const QColor& a, const QColor& b);

inline constexpr double ReadableContrast = 4.5;

// `colour` itself when it already reads on `background`; else the nearest colour of the same
// hue and saturation, lighter on a dark background and darker on a light one, that does.
QColor readableOn(const QColor& colour, const QColor& background);

// The counterpart of a light background for a dark palette: the same hue and saturation with
// the lightness mirrored, made darker still until `text` reads on it.
QColor darkCounterpart(const QColor& background, const QColor& text);

} // namespace quorvex
