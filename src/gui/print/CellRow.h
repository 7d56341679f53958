// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/print/WrappedText.h"

#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPaintDevice;

namespace quorvex {

class PageCursor;

// Columns side by side: their left edges and widths, and the space inside each cell.
struct ColumnGrid
{
    std::vector<qreal> left;
    std::vector<qreal> width;
    qreal padding = 0;

    // `width` shared out by the relative `shares`, starting at `left`.
    static ColumnGrid shared(
        const std::vector<int>& shares, qreal left, qreal width, qreal padding);
};

// One row of cells, each wrapped to its column; the tallest cell sets the row's lines.
class CellRow final
{
public:
    // One font per cell; the last one serves the cells after it.
    CellRow(const QStringList& cells, const std::vector<QFont>& fonts, const ColumnGrid& grid,
        QPaintDevice* device);
    Q_DISABLE_COPY_MOVE(CellRow)

    int lines() const { return m_lines; }
    qreal lineHeight() const { return m_lineHeight; }
    qreal height(int lines) const { return lines * m_lineHeight + 2 * m_grid.padding; }
    void draw(QPainter& painter, qreal top, int first, int count) const;

private:
    const ColumnGrid& m_grid;
    std::vector<std::unique_ptr<WrappedText>> m_cells;
    int m_lines = 1;
    qreal m_lineHeight = 0;
};

// Called under each part of a row before it is drawn, with the part's top and height
// (shading), and again after it (rules).
using RowDecoration = std::function<void(qreal top, qreal height)>;

// Puts a row at the cursor: whole on the next page when it does not fit here but would fit
// on a page holding `freshRoom`, else in parts over as many pages as it takes.
void flowRow(PageCursor& cursor, const CellRow& row, qreal freshRoom,
    const RowDecoration& under = {}, const RowDecoration& over = {});

} // namespace quorvex
