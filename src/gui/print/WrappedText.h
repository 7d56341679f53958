// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

class QPainter;
class QPaintDevice;

namespace quorvex {

class PageCursor;

// A text broken into lines of a width, at word boundaries where it can be and anywhere else
// where a word is longer than the line, so nothing is ever cut off; line breaks in the text
// are kept and right-to-left text runs right to left.
class WrappedText final
{
public:
    WrappedText(const QString& text, const QFont& font, qreal width, QPaintDevice* device);
    Q_DISABLE_COPY_MOVE(WrappedText)

    int lineCount() const { return m_layout.lineCount(); }
    qreal lineHeight() const { return m_lineHeight; }
    qreal height() const { return lineCount() * m_lineHeight; }
    // Draws `count` lines from `first` with the first of them at the top of `topLeft`.
    void drawLines(QPainter& painter, QPointF topLeft, int first, int count) const;

private:
    QTextLayout m_layout;
    qreal m_lineHeight = 0;
};

// Writes a paragraph at the cursor, `indent` from the left and `width` wide, going on on the
// next page when it does not fit.
void flowParagraph(
    PageCursor& cursor, const QString& text, const QFont& font, qreal indent, qreal width);

} // namespace quorvex
