// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <QStringList>
#include <optional>

struct sqlite3_value;

namespace quorvex {

class Database;

// The plain query of a column's earlier values: every distinct stored value, sorted as
// lists are, values that read alike ("Smith", "smith") side by side by their bytes.
QString distinctValuesQuery(const QString& column, const QString& sqlTable);

// The distinct values of a column that begin with a typed text, looked up at each key press.
class DistinctValuePrefixes final
{
public:
    DistinctValuePrefixes(Database& db, const TableInfo& table, const QString& column);

    // Up to `count` values that begin with `prefix` as lists read texts (blind to case), in
    // list order: looked up by sort key in the side file once its list orders of the table are
    // complete, else picked from the plain query, which is read once and kept for the next key
    // presses. None for an empty prefix.
    QStringList startingWith(const QString& prefix, int count);

private:
    Database& m_db;
    const TableInfo& m_table;
    QString m_column;
    std::optional<QStringList> m_plain;
};

// A column's distinct values in the order of distinctValuesQuery, read a page at a time as a
// list needs them. They come from the search side file's distinct values once its list orders
// of the table are complete; otherwise, or when the side file fails on the way, from the plain
// query, read whole when first needed. The two give the same values in the same order. NULL
// is listed as an empty value of its own, as the plain query lists it. Nothing is read until
// the first page is asked for.
class DistinctValueList final
{
public:
    DistinctValueList(Database& db, const TableInfo& table, const QString& column);
    ~DistinctValueList();
    DistinctValueList(const DistinctValueList&) = delete;
    DistinctValueList& operator=(const DistinctValueList&) = delete;

    // Up to `count` values after those read so far; fewer at the end.
    QStringList next(int count);
    bool atEnd() const { return m_atEnd; }
    // Whether the values read so far came from the side file.
    bool readsSideFile() const { return m_source == Source::SideFile; }

private:
    enum class Source
    {
        Undecided,
        SideFile,
        Query
    };
    QStringList nextFromSideFile(int count, bool& failed);
    QStringList nextFromQuery(int count);
    void forgetLastRow();

    Database& m_db;
    const TableInfo& m_table;
    QString m_column;
    Source m_source = Source::Undecided;
    bool m_atEnd = false;
    qsizetype m_read = 0; // values handed out so far
    QStringList m_all; // the plain query's values
    // The side-file row last read, where the next page goes on.
    sqlite3_value* m_last[3] = {nullptr, nullptr, nullptr};
};

} // namespace quorvex
