// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QPalette>

class QTextDocument;
class QWidget;

namespace quorvex {

// The one place the program's fixed colours meet the desktop's palette. On a light palette
// they are used exactly as designed; on a dark one (its window colour dark) each becomes a
// counterpart of the same hue that keeps its text readable (a contrast of at least 4.5:1).
bool isDarkPalette(const QPalette& palette);

// A fixed text colour for text on `background`.
QColor themedText(const QColor& designed, const QColor& background, const QPalette& palette);

// A fixed background colour under the palette's `textRole` text.
QColor themedBackground(
    const QColor& designed, const QPalette& palette, QPalette::ColorRole textRole = QPalette::Text);

// A fixed text colour for the cells of a list, on the list's own background.
QColor themedListText(const QColor& designed, const QWidget* list);

// Gives the fixed colours of a rich text (the about text) their counterparts on the
// palette's base.
void themeDocumentColours(QTextDocument& document, const QPalette& palette);

// Gives a label, a button or a check box a fixed text colour on its window's background.
void setThemedTextColour(QWidget* widget, const QColor& designed);

} // namespace quorvex
