#include "print/TablePainter.h"

#include "print/PageCursor.h"
#include "print/WrappedText.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace quorvex {

namespace {

constexpr int ProgressStep = 100; // rows between two reports of progress

// The columns' left edges and widths, the page width shared out by the relative widths.
struct ColumnGrid
{
    std::vector<qreal> left;
    std::vector<qreal> width;
    qreal padding = 0;
};

ColumnGrid columnGrid(const PrintedTable& table, qreal pageWidth, qreal padding)
{
    ColumnGrid grid;
    grid.padding = padding;
    const int shares
        = std::max(1, std::accumulate(table.columnWidths.begin(), table.columnWidths.end(), 0));
    qreal x = 0;
    for (const int share : table.columnWidths) {
        grid.left.push_back(x);
        grid.width.push_back(pageWidth * share / shares);
        x += grid.width.back();
    }
    return grid;
}

// One row laid out in its columns, drawn in slices of lines when it spans pages.
class LaidOutRow
{
public:
    LaidOutRow(
        const QStringList& cells, const QFont& font, const ColumnGrid& grid, QPaintDevice* device)
    {
        for (std::size_t c = 0; c < grid.width.size(); ++c) {
            const QString text = int(c) < cells.size() ? cells[qsizetype(c)] : QString();
            m_cells.push_back(std::make_unique<WrappedText>(
                text, font, grid.width[c] - 2 * grid.padding, device));
            m_lines = std::max(m_lines, m_cells.back()->lineCount());
            m_lineHeight = m_cells.back()->lineHeight();
        }
        m_lines = std::max(m_lines, 1);
    }

    int lines() const { return m_lines; }
    qreal lineHeight() const { return m_lineHeight; }

    void draw(QPainter& painter, const ColumnGrid& grid, qreal top, int first, int count) const
    {
        for (std::size_t c = 0; c < m_cells.size(); ++c)
            m_cells[c]->drawLines(
                painter, QPointF(grid.left[c] + grid.padding, top + grid.padding), first, count);
    }

private:
    std::vector<std::unique_ptr<WrappedText>> m_cells;
    int m_lines = 0;
    qreal m_lineHeight = 0;
};

QString footerText(const PrintedTable& table)
{
    return table.heading.isEmpty()
        ? table.title
        : table.title + QStringLiteral(" \u2014 ") + table.heading.first();
}

class TableWriter
{
public:
    TableWriter(QPainter& painter, QPagedPaintDevice& device, const PrintedTable& table)
        : m_table(table)
        , m_cursor(painter, device, footerText(table))
        , m_grid(columnGrid(table, device.width(), m_cursor.mm(1.2)))
        , m_cellFont(PageCursor::font(9))
        , m_headingFont(PageCursor::font(9, true))
    {
        m_cursor.onNewPage = [this] { drawHeadings(); };
    }

    bool write(const PrintProgress& progress)
    {
        drawTitle();
        drawHeadings();
        for (int row = 0; row < m_table.rowCount; ++row) {
            if (progress && row % ProgressStep == 0 && !progress(row, m_table.rowCount))
                return false;
            drawRow(m_table.rowCells(row), m_cellFont, row % 2 == 1);
        }
        drawClosing();
        m_cursor.finish();
        if (progress)
            progress(m_table.rowCount, m_table.rowCount);
        return true;
    }

private:
    QPainter& painter() { return m_cursor.painter(); }

    void drawTitle()
    {
        const qreal width = m_cursor.body().width();
        flowParagraph(m_cursor, m_table.title, PageCursor::font(16, true), 0, width);
        painter().setPen(QColor(60, 60, 60));
        for (const QString& line : m_table.heading)
            flowParagraph(m_cursor, line, PageCursor::font(10), 0, width);
        painter().setPen(Qt::black);
        m_cursor.advance(m_cursor.mm(4));
    }

    void drawHeadings()
    {
        painter().setPen(Qt::black);
        const qreal top = m_cursor.y();
        const LaidOutRow row(m_table.columnTitles, m_headingFont, m_grid, &m_cursor.device());
        const qreal height = row.lines() * row.lineHeight() + 2 * m_grid.padding;
        painter().fillRect(QRectF(0, top, m_cursor.body().width(), height), QColor(225, 230, 238));
        row.draw(painter(), m_grid, top, 0, row.lines());
        m_cursor.advance(height);
        m_headingsHeight = height;
    }

    void drawRow(const QStringList& cells, const QFont& font, bool shaded)
    {
        const LaidOutRow row(cells, font, m_grid, &m_cursor.device());
        const qreal pad = 2 * m_grid.padding;
        const qreal whole = row.lines() * row.lineHeight() + pad;
        // A row that fits on a fresh page is never split.
        if (whole > m_cursor.remaining() && whole <= m_cursor.body().height() - m_headingsHeight)
            m_cursor.newPage();
        int first = 0;
        while (first < row.lines()) {
            int fit = int(std::floor((m_cursor.remaining() - pad) / row.lineHeight()));
            if (fit < 1) {
                m_cursor.newPage();
                continue;
            }
            const int count = std::min(fit, row.lines() - first);
            const qreal top = m_cursor.y();
            const qreal height = count * row.lineHeight() + pad;
            if (shaded)
                painter().fillRect(
                    QRectF(0, top, m_cursor.body().width(), height), QColor(245, 246, 248));
            painter().setPen(Qt::black);
            row.draw(painter(), m_grid, top, first, count);
            painter().setPen(QPen(QColor(200, 200, 200), 0));
            painter().drawLine(
                QPointF(0, top + height), QPointF(m_cursor.body().width(), top + height));
            m_cursor.advance(height);
            first += count;
        }
    }

    void drawClosing()
    {
        if (m_table.closing.isEmpty())
            return;
        m_cursor.onNewPage = nullptr; // no headings above the closing lines alone
        m_cursor.advance(m_cursor.mm(2));
        painter().setPen(Qt::black);
        for (const QString& line : m_table.closing)
            flowParagraph(m_cursor, line, m_headingFont, 0, m_cursor.body().width());
    }

    const PrintedTable& m_table;
    PageCursor m_cursor;
    ColumnGrid m_grid;
    QFont m_cellFont;
    QFont m_headingFont;
    qreal m_headingsHeight = 0;
};

} // namespace

bool paintTable(QPainter& painter, QPagedPaintDevice& device, const PrintedTable& table,
    const PrintProgress& progress)
{
    TableWriter writer(painter, device, table);
    return writer.write(progress);
}

} // namespace quorvex
