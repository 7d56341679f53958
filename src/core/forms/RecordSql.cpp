// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/RecordSql.h"

#include "core/db/Database.h"

namespace quorvex {

namespace {

// Builds and runs the SQL that reads, inserts, updates and deletes one record of a catalogue
// table. A record is a list of texts in the table's declared column order, and both the builders
// and the loader find positions through columnIndex(). insertRecord() and updateRecord() take a
// statement with its values from the builders, run it and turn the outcome into a SaveResult.
// Table and column names go into the SQL text itself while record values go through placeholders,
// so the values must stand in the same order as the question marks.
const QString RecordColumn = QStringLiteral("record");
const QString DeletedColumn = QStringLiteral("deleted");

// Gives the empty text for a column the table lacks or a record shorter than the column list, so
// the builders never index out of range.
QString valueOf(const TableInfo& table, const RecordValues& record, const QString& column)
{
    const int index = table.columnIndex(column);
    return index >= 0 && index < record.size() ? record[index] : QString();
}

} // namespace

RecordValues emptyRecord(const TableInfo& table)
{
    RecordValues record;
    record.reserve(table.columns.size());
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        record << QString();
    return record;
}

SqlCommand buildInsert(const TableInfo& table, const RecordValues& record)
{
    QStringList names;
    QStringList marks;
    SqlCommand command;
    for (const QString& column : table.columns) {
        // The database numbers the new record, and `deleted` is added after the loop so that its
        // fixed text is written whatever the record holds.
        if (column == RecordColumn || column == DeletedColumn)
            continue;
        names << column;
        marks << QStringLiteral("?");
        command.values << valueOf(table, record, column);
    }
    if (table.columnIndex(DeletedColumn) >= 0) {
        names << DeletedColumn;
        marks << QStringLiteral("?");
        command.values << table.deletedText;
    }
    command.sql = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                      .arg(table.sqlName, names.join(QStringLiteral(", ")),
                          marks.join(QStringLiteral(",")));
    return command;
}

SqlCommand buildUpdate(const TableInfo& table, const RecordValues& record,
    const QStringList& written, const QString& recordNumber)
{
    QStringList pairs;
    SqlCommand command;
    // Walking the table's columns instead of `written` keeps the declared order, and unknown or
    // repeated names in `written` have no effect.
    for (const QString& column : table.columns) {
        if (column == RecordColumn || column == DeletedColumn || !written.contains(column))
            continue;
        pairs << column + QStringLiteral("=?");
        command.values << valueOf(table, record, column);
    }
    if (table.columnIndex(DeletedColumn) >= 0) {
        pairs << DeletedColumn + QStringLiteral("=?");
        command.values << table.deletedText;
    }
    command.sql = QStringLiteral("UPDATE %1 SET %2 WHERE record=?")
                      .arg(table.sqlName, pairs.join(QStringLiteral(",")));
    // Bound last because the WHERE placeholder follows those of the SET list.
    command.values << recordNumber;
    return command;
}

RecordLoad loadRecord(Database& db, const TableInfo& table, const QString& recordNumber)
{
    RecordLoad load;
    Statement st = db.prepare(
        QStringLiteral("SELECT * FROM %1 WHERE record=?").arg(table.sqlName), {recordNumber});
    std::vector<int> positions; // catalogue index of each stored column, -1 for extras
    while (st.next()) {
        if (!load.found) {
            for (const QString& name : st.columnNames())
                positions.push_back(table.columnIndex(name));
        }
        load.found = true;
        load.values = emptyRecord(table);
        // With stored columns note, record, title and declared columns title, note, record,
        // positions holds 1, 2, 0, so the first stored text lands in values[1].
        for (int i = 0; i < int(positions.size()); ++i)
            if (positions[std::size_t(i)] >= 0)
                load.values[positions[std::size_t(i)]] = st.text(i);
    }
    // A row may already have been read when the query fails, so `found` and `values` are reset.
    if (st.failed() || !st.isValid()) {
        load.error = st.errorText();
        db.noteError(load.error);
        load.found = false;
        load.values.clear();
        return load;
    }
    load.ok = true;
    // A missing record is not an error: `ok` stays true, `found` false, and the values are still
    // one empty text per column.
    if (!load.found)
        load.values = emptyRecord(table);
    const QStringList stored = st.columnNames();
    for (const QString& column : table.columns)
        if (!stored.contains(column))
            load.missingColumns << column;
    return load;
}

SaveResult insertRecord(Database& db, const TableInfo& table, const RecordValues& record)
{
    SaveResult result;
    const SqlCommand command = buildInsert(table, record);
    if (!db.exec(command.sql, command.values)) {
        result.error = db.lastError();
        return result;
    }
    result.ok = true;
    result.record = DatabaseLastInsertRowId(db);
    return result;
}

SaveResult updateRecord(Database& db, const TableInfo& table, const RecordValues& record,
    const QStringList& written, const QString& recordNumber)
{
    SaveResult result;
    const SqlCommand command = buildUpdate(table, record, written, recordNumber);
    if (!db.exec(command.sql, command.values)) {
        result.error = db.lastError();
        return result;
    }
    // An UPDATE that matches no row is no SQL error, so only the row count shows that the record
    // is gone.
    if (db.changedRows() == 0) {
        result.error = recordGoneMessage();
        return result;
    }
    result.ok = true;
    result.record = recordNumber;
    return result;
}

SaveResult deleteRecord(Database& db, const TableInfo& table, const QString& recordNumber)
{
    SaveResult result;
    // Unlike updateRecord(), this does not ask for the row count, so deleting a record that is
    // already gone also succeeds.
    if (!db.exec(
            QStringLiteral("DELETE FROM %1 WHERE record=?").arg(table.sqlName), {recordNumber})) {
        result.error = db.lastError();
        return result;
    }
    result.ok = true;
    result.record = recordNumber;
    return result;
}

QString recordGoneMessage()
{
    return QStringLiteral("This record no longer exists");
}

} // namespace quorvex
