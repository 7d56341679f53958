// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/InventoryReportPainter.h"

#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "gui/print/CellRow.h"
#include "gui/print/PageCursor.h"
#include "gui/print/RecordPainter.h"
#include "gui/print/WrappedText.h"

#include <QPagedPaintDevice>
#include <QPainter>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Paints the household inventory in one pass: a cover, the item records grouped by room, then a
// table of totals. The summary is worked out first, since the cover already prints its figures and
// each room's total is looked up in it. One ReportWriter runs the steps, and its single PageCursor
// carries the position from one to the next, so their order is the order on paper. A failed
// summary skips all three steps, a stopped or failed walk skips the table, and the last page gets
// its footer in every case.
constexpr int ProgressStep = 10; // items between two reports of progress
const QColor HeadingColour(10, 94, 168);

QString itemCount(int items)
{
    return items == 1 ? u"1 item"_s : u"%1 items"_s.arg(items);
}

// Keeps `cover` by reference, so the cover must outlive the writer. Each method that changes the
// pen colour sets it back to black, so that the text after it does not take on the heading colour.
class ReportWriter
{
public:
    ReportWriter(QPainter& painter, const PageTarget& target, const InventoryCover& cover)
        : m_cover(cover)
        , m_cursor(painter, target, u"Household inventory \u2014 "_s + formatDate(cover.date))
    { }

    void writeCover(const InventorySummary& summary)
    {
        m_cursor.advance(m_cursor.mm(40));
        const qreal width = m_cursor.body().width();
        painter().setPen(HeadingColour);
        flowParagraph(m_cursor, u"Household inventory"_s, PageCursor::font(26, true), 0, width);
        painter().setPen(Qt::black);
        m_cursor.advance(m_cursor.mm(8));
        QStringList lines;
        if (!m_cover.owner.trimmed().isEmpty())
            lines << u"Owner: "_s + m_cover.owner;
        lines << u"Date: "_s + formatDate(m_cover.date);
        lines << u"Items: %1"_s.arg(summary.overall.items);
        if (!m_cover.filter.category.isEmpty())
            lines << u"Category: "_s + m_cover.filter.category;
        if (!m_cover.filter.room.isEmpty())
            lines << u"Room: "_s + m_cover.filter.room;
        lines << u"Total price: "_s + formatMoney(summary.overall.price);
        lines << u"Total value: "_s + formatMoney(summary.overall.value);
        for (const QString& line : lines)
            flowParagraph(m_cursor, line, PageCursor::font(13), 0, width);
    }

    // False means either a stop or a database error. The stop has a flag of its own because
    // `error` only holds what the walk returned.
    bool writeItems(Database& db, const AppPaths& paths, const InventorySummary& summary,
        const PrintProgress& progress, QString& error)
    {
        int done = 0;
        QString room;
        bool stopped = false;
        error = walkInventory(db, paths, m_cover.filter, [&](const InventoryEntry& entry) {
            // Asked before the item is painted, so a stop leaves that item out. With 25 items the
            // calls come at 0, 10 and 20 done, and the one after the walk reports 25.
            if (progress && done % ProgressStep == 0 && !progress(done, summary.overall.items)) {
                stopped = true;
                return false;
            }
            // A new room is noticed by its name differing from the entry before, so the entries
            // have to arrive grouped by room. `done == 0` opens the first room even when its name
            // is empty and so equals the initial `room`.
            if (done == 0 || entry.room != room) {
                // The finished room's total comes before the page break and before `room` changes,
                // so it stands below its own items and is looked up by the old name.
                if (done > 0)
                    writeRoomTotal(totalOf(summary, room));
                room = entry.room;
                m_cursor.newPage();
                painter().setPen(HeadingColour);
                flowParagraph(m_cursor, room, PageCursor::font(18, true), 0, width());
                painter().setPen(Qt::black);
                m_cursor.advance(m_cursor.mm(3));
            }
            paintRecord(m_cursor, entry.record, {45, 45});
            rule();
            ++done;
            return true;
        });
        if (stopped || !error.isEmpty())
            return false;
        // No change of room follows the last item, so the last room's total is written here. With
        // no items there is no room to total.
        if (done > 0)
            writeRoomTotal(totalOf(summary, room));
        // The answer is ignored here, as the items are all painted by now.
        if (progress)
            progress(done, summary.overall.items);
        return true;
    }

    void writeTotals(const InventorySummary& summary)
    {
        m_cursor.newPage();
        painter().setPen(HeadingColour);
        flowParagraph(m_cursor, u"Totals"_s, PageCursor::font(18, true), 0, width());
        painter().setPen(Qt::black);
        m_cursor.advance(m_cursor.mm(3));
        // The shares add up to 13, so a width of 130 would give columns of 50, 20, 30 and 30.
        const ColumnGrid grid = ColumnGrid::shared({5, 2, 3, 3}, 0, width(), m_cursor.mm(1.2));
        const QFont bold = PageCursor::font(10, true);
        const QFont plain = PageCursor::font(10);
        totalsRow(grid, {u"Room"_s, u"Items"_s, u"Price"_s, u"Value"_s}, bold, true);
        for (const InventoryTotal& room : summary.rooms)
            totalsRow(grid, totalCells(room, room.room), plain, false);
        totalsRow(grid, totalCells(summary.overall, u"All rooms"_s), bold, true);
    }

    void finish() { m_cursor.finish(); }

private:
    QPainter& painter() { return m_cursor.painter(); }
    qreal width() const { return m_cursor.body().width(); }

    // Compares names exactly and returns a reference into `summary`, which must live as long as
    // the result is used. A name not listed there yields the overall figures.
    static const InventoryTotal& totalOf(const InventorySummary& summary, const QString& room)
    {
        for (const InventoryTotal& total : summary.rooms)
            if (total.room == room)
                return total;
        return summary.overall;
    }

    static QStringList totalCells(const InventoryTotal& total, const QString& name)
    {
        return {
            name, QString::number(total.items), formatMoney(total.price), formatMoney(total.value)};
    }

    // A pen of width 0 is cosmetic: it draws one device pixel at any resolution. The gap after it
    // keeps the next record off the line.
    void rule()
    {
        painter().setPen(QPen(QColor(200, 200, 200), 0));
        painter().drawLine(QPointF(0, m_cursor.y()), QPointF(width(), m_cursor.y()));
        painter().setPen(Qt::black);
        m_cursor.advance(m_cursor.mm(3));
    }

    void writeRoomTotal(const InventoryTotal& total)
    {
        // All four texts go into one arg() call, so a room name that itself contains "%2" is not
        // filled in by a later argument.
        flowParagraph(m_cursor,
            u"%1: %2, price %3, value %4"_s.arg(total.room, itemCount(total.items),
                formatMoney(total.price), formatMoney(total.value)),
            PageCursor::font(10, true), 0, width());
    }

    void totalsRow(const ColumnGrid& grid, const QStringList& cells, const QFont& font, bool shaded)
    {
        // The row keeps a reference to `grid` and is drawn before this method returns, so the
        // caller's grid is still alive. The single font serves all the cells.
        const CellRow row(cells, {font}, grid, &m_cursor.device());
        // The whole body height counts as fresh room because no heading is repeated on a new page.
        // The shading is passed as the `under` decoration, so the text is drawn on top of it.
        flowRow(m_cursor, row, m_cursor.body().height(), [this, shaded](qreal top, qreal height) {
            if (shaded)
                painter().fillRect(QRectF(0, top, width(), height), QColor(225, 230, 238));
            painter().setPen(Qt::black);
        });
    }

    const InventoryCover& m_cover;
    PageCursor m_cursor;
};

} // namespace

bool paintInventoryReport(QPainter& painter, const PageTarget& target, Database& db,
    const AppPaths& paths, const InventoryCover& cover, const PrintProgress& progress,
    QString* error)
{
    const InventorySummary summary = summariseInventory(db, cover.filter);
    // Starts as the summary's error and is later overwritten by the walk's, so one text serves
    // both database steps.
    QString failure = summary.error;
    ReportWriter writer(painter, target, cover);
    bool whole = failure.isEmpty();
    if (whole) {
        writer.writeCover(summary);
        whole = writer.writeItems(db, paths, summary, progress, failure);
    }
    if (whole)
        writer.writeTotals(summary);
    writer.finish();
    if (error)
        *error = failure;
    return whole;
}

} // namespace quorvex
