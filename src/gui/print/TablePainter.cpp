// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/TablePainter.h"

#include "gui/print/CellRow.h"
#include "gui/print/PageCursor.h"
#include "gui/print/WrappedText.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace quorvex {

namespace {

// Prints a table row by row through a TableWriter, which owns the page cursor and lives for one
// paintTable() call. The cursor repeats the column headings through a callback on each new page,
// while write() draws the title and the first headings itself. drawHeadings() also records its
// height, which drawRow() needs, so it has to run before the first row.
constexpr int ProgressStep = 100; // rows between two reports of progress

// Takes only the first heading line: the title "Books" with the lines "Lent" and "By title" gives
// "Books", a dash and "Lent".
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
        , m_cursor(painter, PageTarget::of(device), footerText(table))
        , m_grid(ColumnGrid::shared(table.columnWidths, 0, device.width(), m_cursor.mm(1.2)))
        , m_cellFont(PageCursor::font(9))
        , m_headingFont(PageCursor::font(9, true))
    {
        // Captures this, so the writer must stay where it was built for as long as the cursor can
        // turn pages.
        m_cursor.onNewPage = [this] { drawHeadings(); };
    }

    bool write(const PrintProgress& progress)
    {
        drawTitle();
        drawHeadings();
        for (int row = 0; row < m_table.rowCount; ++row) {
            // Asked before rows 0, 100, 200 and so on are read. A false answer leaves at once,
            // without the closing lines and without finishing the cursor.
            if (progress && row % ProgressStep == 0 && !progress(row, m_table.rowCount))
                return false;
            // Shading follows the row's number in the whole table, not its place on the page.
            drawRow(m_table.rowCells(row), row % 2 == 1);
        }
        drawClosing();
        m_cursor.finish();
        // The answer is ignored here, since everything has been painted.
        if (progress)
            progress(m_table.rowCount, m_table.rowCount);
        return true;
    }

private:
    QPainter& painter() { return m_cursor.painter(); }
    qreal width() const { return m_cursor.body().width(); }

    void drawTitle()
    {
        flowParagraph(m_cursor, m_table.title, PageCursor::font(16, true), 0, width());
        painter().setPen(QColor(60, 60, 60));
        for (const QString& line : m_table.heading)
            flowParagraph(m_cursor, line, PageCursor::font(10), 0, width());
        painter().setPen(Qt::black);
        m_cursor.advance(m_cursor.mm(4));
    }

    void drawHeadings()
    {
        const CellRow row(m_table.columnTitles, {m_headingFont}, m_grid, &m_cursor.device());
        const qreal top = m_cursor.y();
        m_headingsHeight = row.height(row.lines());
        painter().fillRect(QRectF(0, top, width(), m_headingsHeight), QColor(225, 230, 238));
        painter().setPen(Qt::black);
        row.draw(painter(), top, 0, row.lines());
        m_cursor.advance(m_headingsHeight);
    }

    void drawRow(const QStringList& cells, bool shaded)
    {
        const CellRow row(cells, {m_cellFont}, m_grid, &m_cursor.device());
        // The height passed is what a fresh page offers a row once its headings are drawn: a body
        // of 250 with headings of 10 leaves 240.
        flowRow(
            m_cursor, row, m_cursor.body().height() - m_headingsHeight,
            [this, shaded](qreal top, qreal height) {
                if (shaded)
                    painter().fillRect(QRectF(0, top, width(), height), QColor(245, 246, 248));
                // The line under the row before left the pen grey.
                painter().setPen(Qt::black);
            },
            [this](qreal top, qreal height) {
                // A pen of width 0 is cosmetic: one device pixel wide whatever the painter's
                // scale.
                painter().setPen(QPen(QColor(200, 200, 200), 0));
                painter().drawLine(QPointF(0, top + height), QPointF(width(), top + height));
            });
    }

    void drawClosing()
    {
        if (m_table.closing.isEmpty())
            return;
        m_cursor.onNewPage = nullptr; // no headings above the closing lines alone
        m_cursor.advance(m_cursor.mm(2));
        painter().setPen(Qt::black);
        for (const QString& line : m_table.closing)
            flowParagraph(m_cursor, line, m_headingFont, 0, width());
    }

    const PrintedTable& m_table;
    // Has to stay declared before m_grid: members are initialised in the order of declaration, and
    // the grid's initialiser calls m_cursor.mm().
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
