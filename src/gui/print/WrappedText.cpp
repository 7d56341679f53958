// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/WrappedText.h"

#include "gui/print/PageCursor.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextOption>
#include <algorithm>
#include <cmath>

namespace quorvex {

// Breaks a text into lines once, on construction, and then draws any run of them, which lets
// flowParagraph() spread one paragraph over several pages. Line feeds become line separators, so
// the whole text stays a single layout. Lines are stacked at the font's line spacing, the same
// step that drawLines() and the page arithmetic use.
WrappedText::WrappedText(const QString& text, const QFont& font, qreal width, QPaintDevice* device)
    : m_layout(
        QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator).remove(QLatin1Char('\r')),
        font, device)
    , m_lineHeight(QFontMetricsF(font, device).lineSpacing())
{
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeading);
    m_layout.setTextOption(option);
    m_layout.setCacheEnabled(true);
    m_layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        // A width of zero or less, as in a very narrow column, is taken as 1.
        line.setLineWidth(std::max<qreal>(1, width));
        line.setPosition(QPointF(0, y));
        y += m_lineHeight;
    }
    m_layout.endLayout();
}

void WrappedText::drawLines(QPainter& painter, QPointF topLeft, int first, int count) const
{
    const int end = std::min(lineCount(), first + count);
    for (int i = first; i < end; ++i)
        m_layout.lineAt(i).draw(&painter, topLeft - QPointF(0, first * m_lineHeight));
}

void flowParagraph(
    PageCursor& cursor, const QString& text, const QFont& font, qreal indent, qreal width)
{
    const WrappedText wrapped(text, font, width, &cursor.device());
    cursor.painter().setFont(font);
    int first = 0;
    while (first < wrapped.lineCount()) {
        cursor.need(wrapped.lineHeight());
        // Room for 50 and a line height of 12 gives 4 lines. At least one is taken even when a
        // line is taller than the page, or the loop would never end.
        const int fit = std::max(1, int(std::floor(cursor.remaining() / wrapped.lineHeight())));
        const int count = std::min(fit, wrapped.lineCount() - first);
        wrapped.drawLines(
            cursor.painter(), QPointF(cursor.body().left() + indent, cursor.y()), first, count);
        cursor.advance(count * wrapped.lineHeight());
        first += count;
    }
}

} // namespace quorvex
