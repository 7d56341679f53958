// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>

namespace quorvex {

class Database;

// A statement and the values bound to its placeholders, in order.
struct SqlCommand
{
    QString sql;
    QStringList values;
};

// One record as text, one entry per column of the table in declared order (`record` last).
using RecordValues = QStringList;

// An empty record of a table: every column the empty text.
RecordValues emptyRecord(const TableInfo& table);

// The INSERT of a new record. Every column but `record` is written, in declared order with
// `deleted` last and set to the table's fixed text; columns the form does not show are
// written as the empty text, so no value is ever NULL.
SqlCommand buildInsert(const TableInfo& table, const RecordValues& record);

// The UPDATE of one record: the columns the form wrote (`written`, in declared order) and
// `deleted` with its fixed text. `record` is never written; columns the form does not show
// keep their stored values.
SqlCommand buildUpdate(const TableInfo& table, const RecordValues& record,
    const QStringList& written, const QString& recordNumber);

// What reading one record for a form came to.
struct RecordLoad
{
    bool ok = false; // the query ran
    bool found = false; // a row with that record number exists
    RecordValues values; // by the catalogue's column order, whatever order the file keeps
    QStringList missingColumns; // catalogue columns the stored table lacks
    QString error; // the database's message when !ok
};

// Reads one record, mapping the stored columns by name: a table rebuilt with another
// column order or with extra columns loads each value into its own column; columns the
// table lacks stay empty and are listed.
RecordLoad loadRecord(Database& db, const TableInfo& table, const QString& recordNumber);

// What a save came to: on success the record number of the saved record ("" when an insert
// gave none), on failure the database's message.
struct SaveResult
{
    bool ok = false;
    QString record;
    QString error;
};

// Runs the INSERT and reads the new record number with DatabaseLastInsertRowId.
SaveResult insertRecord(Database& db, const TableInfo& table, const RecordValues& record);
// Runs the UPDATE of `recordNumber`; an UPDATE that finds no such record fails with
// recordGoneMessage().
SaveResult updateRecord(Database& db, const TableInfo& table, const RecordValues& record,
    const QStringList& written, const QString& recordNumber);
// Removes the record `recordNumber` for good (the `deleted` column is not used); on success
// `record` is that number.
SaveResult deleteRecord(Database& db, const TableInfo& table, const QString& recordNumber);

QString recordGoneMessage();

} // namespace quorvex
