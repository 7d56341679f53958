// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/ListRecords.h"

#include "core/db/Database.h"
#include "core/rows/RecordView.h"

#include <QByteArrayView>
#include <sqlite3.h>

namespace quorvex {

namespace {

// How many virtual-machine steps run between two questions to the stop request.
constexpr int StepsPerCheck = 1000;

// SQLite calls this through a plain C pointer, so the request arrives as a void pointer. A nonzero
// answer interrupts the running statement.
int askToStop(void* stop)
{
    return (*static_cast<const StopRequest*>(stop))() ? 1 : 0;
}

// Removes the progress handler however the query ends.
class StopWatch final
{
public:
    // Only the address of the request is handed to SQLite, so the request must outlive the watch.
    // An empty request leaves m_db null, and no handler is set or removed.
    StopWatch(sqlite3* db, const StopRequest& stop)
        : m_db(stop ? db : nullptr)
    {
        if (m_db)
            sqlite3_progress_handler(m_db, StepsPerCheck, &askToStop,
                const_cast<void*>(static_cast<const void*>(&stop)));
    }
    ~StopWatch()
    {
        if (m_db)
            sqlite3_progress_handler(m_db, 0, nullptr, nullptr);
    }
    // A copy would remove the handler when destroyed, while the query still runs.
    StopWatch(const StopWatch&) = delete;
    StopWatch& operator=(const StopWatch&) = delete;

private:
    sqlite3* m_db;
};

} // namespace

SqlQuery listRecordsQuery(const TableInfo& table, int field, const QString& op, const QString& text,
    const ListOrder& order, SearchIndexUse index)
{
    QStringList columns{QStringLiteral("record")};
    columns += amountColumns(table.id);
    return buildSearchQuery(table, field, op, text, columns, order, index);
}

ListRecords collectListRecords(Database& db, const TableInfo& table, const SqlQuery& query,
    const RowContext& rows, const StopRequest& stop)
{
    ListRecords result;
    // A query that could not be built is reported without touching the database.
    if (!query.error.isEmpty()) {
        result.error = query.error;
        return result;
    }
    // Declared before the statement, the watch is destroyed after it and covers preparing as well
    // as stepping.
    const StopWatch watch(db.handle(), stop);
    Statement statement = db.prepare(query.sql, query.values);
    if (!statement.isValid()) {
        result.error = statement.errorText();
        return result;
    }
    // The column is found by name, so a query may select it at any position.
    const int recordColumn = int(statement.columnNames().indexOf(QStringLiteral("record")));
    if (recordColumn < 0) {
        result.error = QStringLiteral("the list query selects no record number");
        return result;
    }
    const std::vector<int> columns = RecordView::mapColumns(table, statement);
    const RecordView record(statement, columns);
    const bool priced = table.keepsRunningTotal;
    while (statement.next()) {
        // The number is parsed straight from SQLite's bytes, without making a string for each row.
        const QByteArrayView number(
            statement.rawText(recordColumn), statement.rawSize(recordColumn));
        result.records.push_back(number.toLongLong());
        if (priced)
            result.total += rowAmount(table.id, record, rows);
    }
    if (statement.failed()) {
        // Rows read before the failure are dropped, so a partial list is never taken for a whole
        // one.
        result.records.clear();
        result.total = 0;
        // Asking again tells a stop from a real failure, so a request must keep answering true
        // once it has. The error text is set in both cases, which is what collectLastScreen()
        // checks.
        result.cancelled = stop && stop();
        result.error = statement.errorText();
    }
    return result;
}

} // namespace quorvex
