// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

class Statement;

// Read access to one record of a table by its declared column index, either over a list of
// texts (a record form's values) or over the current row of a running query, whose UTF-8
// bytes are converted only for the columns a row builder really reads.
class RecordView final
{
public:
    // A record given as texts in declared column order; missing trailing columns read empty.
    explicit RecordView(const QStringList& values);
    // The current row of `query`; `columnMap[i]` is the query column holding declared column
    // i, or -1 when the query has no such column.
    RecordView(const Statement& query, const std::vector<int>& columnMap);

    // Maps the columns of a query onto a table's declared columns by name.
    static std::vector<int> mapColumns(const TableInfo& table, const Statement& query);

    QString text(int column) const;
    bool isEmpty(int column) const;
    // True when the column holds exactly `value` (ASCII).
    bool equals(int column, QLatin1StringView value) const;
    // Appends the column's text to `out` without an intermediate string.
    void appendTo(QString& out, int column) const;
    // The column read as a decimal number the way a typed amount is: its leading number,
    // 0 when there is none.
    double number(int column) const;

private:
    QByteArrayView raw(int column) const;

    const QStringList* m_values = nullptr;
    const Statement* m_query = nullptr;
    const std::vector<int>* m_map = nullptr;
};

// The leading decimal number of a text ("12.5kg" -> 12.5, "$3" -> 0, "" -> 0).
double leadingNumber(QStringView text);
double leadingNumber(QByteArrayView utf8);

} // namespace quorvex
