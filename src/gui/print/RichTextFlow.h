// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

class QTextDocument;

namespace quorvex {

class PageCursor;

// Puts a formatted text at the cursor, `indent` from the left and `width` wide, breaking it
// over pages between its lines, never through one (a line taller than a page, a large
// picture, is cut where the page ends).
void flowRichText(PageCursor& cursor, QTextDocument& document, qreal indent, qreal width);

} // namespace quorvex
