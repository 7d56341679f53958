// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/CellRow.h"

#include "gui/print/PageCursor.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvex {

// Lays out table rows for printing and flows them over pages. ColumnGrid::shared turns relative
// shares into column positions, CellRow wraps each cell's text to its column and takes the tallest
// cell as the row's measure, and flowRow draws the row in one piece or in slices of lines, moving
// the PageCursor as it goes.
ColumnGrid ColumnGrid::shared(
    const std::vector<int>& shares, qreal left, qreal width, qreal padding)
{
    ColumnGrid grid;
    grid.padding = padding;
    // At least 1, so shares that are all zero do not divide by zero. Shares 1 and 3 over a width
    // of 400 give columns of 100 and 300.
    const int total = std::max(1, std::accumulate(shares.begin(), shares.end(), 0));
    qreal x = left;
    for (const int share : shares) {
        grid.left.push_back(x);
        grid.width.push_back(width * share / total);
        x += grid.width.back();
    }
    return grid;
}

CellRow::CellRow(const QStringList& cells, const std::vector<QFont>& fonts, const ColumnGrid& grid,
    QPaintDevice* device)
    : m_grid(grid)
{
    // The grid sets the number of cells: a missing text counts as empty, and the last font serves
    // the columns beyond the font list. Padding comes off both sides, so a column of 100 with
    // padding 4 wraps at 92.
    for (std::size_t c = 0; c < grid.width.size(); ++c) {
        const QFont& font = fonts[std::min(c, fonts.size() - 1)];
        m_cells.push_back(std::make_unique<WrappedText>(
            cells.value(qsizetype(c)), font, grid.width[c] - 2 * grid.padding, device));
        m_lines = std::max(m_lines, m_cells.back()->lineCount());
        m_lineHeight = std::max(m_lineHeight, m_cells.back()->lineHeight());
    }
}

void CellRow::draw(QPainter& painter, qreal top, int first, int count) const
{
    for (std::size_t c = 0; c < m_cells.size(); ++c)
        m_cells[c]->drawLines(
            painter, QPointF(m_grid.left[c] + m_grid.padding, top + m_grid.padding), first, count);
}

void flowRow(PageCursor& cursor, const CellRow& row, qreal freshRoom, const RowDecoration& under,
    const RowDecoration& over)
{
    const qreal whole = row.height(row.lines());
    // A row is moved whole only if a fresh page can hold it; a taller one starts here and is
    // split.
    if (whole > cursor.remaining() && whole <= freshRoom)
        cursor.newPage();
    int first = 0;
    while (first < row.lines()) {
        // height(0) is what a slice takes besides its lines: with 100 remaining, 8 for that and
        // lines of 15, 6 lines fit.
        int fit = int(std::floor((cursor.remaining() - row.height(0)) / row.lineHeight()));
        // Only a page already in use is left for a new one. At the top of the body another page
        // would have no more room, and the loop would not end.
        if (fit < 1 && cursor.y() > cursor.body().top()) {
            cursor.newPage();
            continue;
        }
        fit = std::max(fit, 1); // a page always takes a line
        const int count = std::min(fit, row.lines() - first);
        const qreal top = cursor.y();
        const qreal height = row.height(count);
        // Called for each slice with that slice's own top and height, before the text so that it
        // lies beneath it; `over` follows the text.
        if (under)
            under(top, height);
        row.draw(cursor.painter(), top, first, count);
        if (over)
            over(top, height);
        cursor.advance(height);
        first += count;
    }
}

} // namespace quorvex
