// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/ListLoader.h"

#include "core/rows/RecordView.h"
#include "core/search/SearchIndex.h"
#include "gui/shell/MasterListModel.h"

#include <unordered_map>

namespace quorvex {

namespace {

// Carries a search from request to filled list, and puts single saved rows into that list. A
// search becomes a query, the query yields record numbers, and the model takes those along with a
// page source that reads the rows later, in pages. Saved rows skip the query and go through the
// row builder straight into the model, provided it still shows the same table. The outcome comes
// back as a ListUpdate holding the messages to show.
ListUpdate failed(const QString& error)
{
    ListUpdate update;
    update.messages.push_back(StatusMessage::error(error));
    return update;
}

// The summary of the highlighted row and, for priced tables, the total, as every row
// builder shows them after a single row changed.
void showAfterRowChange(ListUpdate& update, const MasterListModel& model, const TableInfo& table,
    int highlightedRow, const QLocale& locale)
{
    // No highlight (-1) or a row past the end gives no summary, while the total below is still
    // sent.
    if (highlightedRow >= 0 && highlightedRow < model.rowCount())
        update.messages.push_back(
            StatusMessage::info(GetStatusBarString(table.id, model.cellTexts(highlightedRow))));
    if (table.keepsRunningTotal)
        update.messages.push_back(totalMessage(model.runningTotal(), locale));
}

} // namespace

RowContext rowContext(const AppContext& context)
{
    RowContext rows;
    rows.today = context.today;
    return rows;
}

MasterListModel::PageSource pageSource(Database& db, const TableInfo& table, RowContext rows)
{
    // Stops at the open bracket, because the number of placeholders differs from page to page.
    QString select = QStringLiteral("SELECT ") + rowColumns(table.id).join(QStringLiteral(", "))
        + QStringLiteral(" FROM ") + table.sqlName + QStringLiteral(" WHERE record IN (");
    // The database and the table are held by reference and must outlive the returned function; the
    // row context and the SQL text are its own.
    return [&db, &table, rows = std::move(rows), select = std::move(select)](
               std::span<const qint64> records, std::vector<ListRow>& out) {
        // Starting from blank rows keeps the page as long as the request: a record that is no
        // longer in the table leaves its row blank instead of shifting the others.
        out.assign(records.size(), ListRow());
        if (records.empty())
            return;
        QString sql = select;
        QStringList numbers;
        numbers.reserve(qsizetype(records.size()));
        // Three records end the query with "IN (?,?,?)", their numbers bound in the same order.
        for (std::size_t i = 0; i < records.size(); ++i) {
            sql += i == 0 ? QStringLiteral("?") : QStringLiteral(",?");
            numbers << QString::number(records[i]);
        }
        sql += QLatin1Char(')');
        // The rows come in the table's order; each goes to its record's place in the page.
        std::unordered_map<qint64, std::size_t> place;
        // For records 9, 4, 7 the places are 0, 1, 2, so record 4 lands in out[1] even if it is
        // read first.
        for (std::size_t i = 0; i < records.size(); ++i)
            place.emplace(records[i], i);
        Statement statement = db.prepare(sql, numbers);
        const std::vector<int> columns = RecordView::mapColumns(table, statement);
        const RecordView record(statement, columns);
        const int recordColumn = int(statement.columnNames().indexOf(QStringLiteral("record")));
        const RowBuilder build = rowBuilderFor(table.id);
        while (statement.next()) {
            const auto at = place.find(statement.text(recordColumn).toLongLong());
            if (at != place.end())
                build(record, rows, out[at->second]);
        }
    };
}

ListUpdate showListRecords(MasterListModel& model, Database& db, const TableInfo& table,
    ListRecords found, const RowContext& rows)
{
    if (!found.error.isEmpty()) {
        // Drops the rows of the previous search, so that they do not stand beside the error.
        model.setRecords(table, {}, 0, {});
        db.noteError(found.error);
        return failed(found.error);
    }
    // Both values are taken before the record numbers are moved out of the result.
    const int count = int(found.records.size());
    const bool lastRowsOnly = found.lastRowsOnly;
    model.setRecords(table, std::move(found.records), found.total, pageSource(db, table, rows));
    // Must follow setRecords, since the last row's texts and the total are read from the newly
    // filled model.
    ListUpdate update = DisplayDataCommon(
        table, count, model.cellTexts(count - 1), model.runningTotal(), rows.locale);
    // The count and the total come with the whole list.
    if (lastRowsOnly)
        std::erase_if(update.messages, [](const StatusMessage& message) {
            return message.kind == StatusKind::Count || message.kind == StatusKind::Total;
        });
    return update;
}

ListUpdate displayListData(Database& db, const TableInfo& table, const SqlQuery& query,
    const RowContext& rows, MasterListModel& model)
{
    return showListRecords(model, db, table, collectListRecords(db, table, query, rows), rows);
}

ListQueryFor listQueryFor(AppContext& context, const TableInfo& table, const SearchRequest& request)
{
    // Kept as typed: the search bar shows it again when the table becomes current.
    context.prefs.lastSearchFor(table.id) = request.text;
    // The request is copied, so the function may run after the caller's request is gone; the table
    // is only referenced. Index use is decided for the connection passed in, which need not be the
    // one in the context.
    return [&table, request](const Database& db) {
        return listRecordsQuery(table, request.field, request.op, request.text, request.order,
            searchIndexUseFor(db, table));
    };
}

LastScreenFor lastScreenFor(const TableInfo& table, const SearchRequest& request)
{
    // The empty function returned here must be tested for before it is called.
    if (!hasLastScreen(table, request.order))
        return {};
    return [&table, request](Database& db, const StopRequest& stop) {
        return collectLastScreen(
            db, table, request.field, request.op, request.text, request.order, stop);
    };
}

ListUpdate searchTable(AppContext& context, const TableInfo& table, const SearchRequest& request,
    MasterListModel& model)
{
    // Building the query also stores the search text, so the text is kept even when the query then
    // fails.
    const SqlQuery query = listQueryFor(context, table, request)(context.db);
    return displayListData(context.db, table, query, rowContext(context), model);
}

ListUpdate searchCurrentTable(
    AppContext& context, const SearchRequest& request, MasterListModel& model)
{
    if (!context.currentTable)
        return {};
    return searchTable(context, tableInfo(*context.currentTable), request, model);
}

ListUpdate appendListRow(MasterListModel& model, const TableInfo& table, const QStringList& record,
    const RowContext& rows, int highlightedRow)
{
    // A form saved after the user switched tables must not put its row into another list:
    // that row's record number would then name a record of the wrong table.
    if (model.table() != &table)
        return {};
    ListUpdate update;
    // Added before the messages are made, so that the total and the count are read from the list
    // with the new row in it.
    const int at = model.appendRow(buildListRow(table.id, record, rows));
    if (table.id == TableId::Batteries)
        update.scrollToRow = at;
    showAfterRowChange(update, model, table, highlightedRow, rows.locale);
    update.messages.push_back(countMessage(model.rowCount()));
    return update;
}

ListUpdate rewriteListRow(MasterListModel& model, const TableInfo& table, int row,
    const QStringList& record, const RowContext& rows, int highlightedRow)
{
    // The table is compared first, so a row of another table is never rewritten; a rewrite the
    // model refuses gives an empty update too.
    if (model.table() != &table || !model.rewriteRow(row, buildListRow(table.id, record, rows)))
        return {};
    ListUpdate update;
    // No count message follows, as rewriting a row leaves the number of rows unchanged.
    showAfterRowChange(update, model, table, highlightedRow, rows.locale);
    return update;
}

} // namespace quorvex
