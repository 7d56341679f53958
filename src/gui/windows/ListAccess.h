// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/forms/RecordSql.h"
#include "core/search/SearchRequest.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace quorvex {

// What other windows read and change of the master list: the rows it shows, the highlighted
// row, the search behind it, and the writes it must follow. Every write to a table tells the
// list through here, so that the list, its count and the overdue count follow.
class ListAccess : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ListAccess)

public:
    using QObject::QObject;

    // The table listed; nullptr for none.
    virtual const TableInfo* listedTable() const = 0;
    virtual int rowCount() const = 0;
    // A row's record number and its cells as shown ("Record" last); empty for no such row.
    virtual QString recordAt(int row) const = 0;
    virtual QStringList cellTexts(int row) const = 0;
    // RunningTotal of a priced table's list.
    virtual double runningTotal() const = 0;
    // The highlighted row, -1 for none.
    virtual int highlightedRow() const = 0;
    // The row that shows a record of `table`, -1 when that table is not listed or the record
    // is not in the list.
    virtual int rowOfRecordIn(TableId table, const QString& record) const = 0;
    // What the list was last searched with: the search bar and the order.
    virtual SearchRequest searchRequest() const = 0;

    // A new record was stored: its row goes at the end while its table is listed.
    virtual void recordAdded(const TableInfo& table, const RecordValues& record) = 0;
    // The record of `row` was stored again: its row is rewritten in place.
    virtual void recordChanged(const TableInfo& table, int row, const RecordValues& record) = 0;
    // Records of a table were added or removed otherwise (an import, a delete, an undo):
    // while the table is listed, its search runs again at once, so the list and its count
    // follow, and the highlighted record stays highlighted while it is still listed. A
    // record named by `shown` is highlighted instead, added at the end when the search
    // leaves it out, as a saved record is.
    virtual void rowsChanged(const TableInfo& table, const QString& shown = {}) = 0;

signals:
    // A loan was saved, deleted or brought back, or another database was opened.
    void loansChanged();
};

} // namespace quorvex
