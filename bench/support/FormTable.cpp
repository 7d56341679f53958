// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormTable.h"

#include "CachedDatabase.h"
#include "core/db/Database.h"
#include "gui/forms/FormDeclaration.h"
#include "gui/forms/FormRegistry.h"

#include <QStringList>
#include <algorithm>

namespace quorvex::bench {

namespace {

// Fills one table of a cached database with rows computed inside SQLite. For each column but
// "record", generatedValue writes an SQL expression in the row number i, chosen by the kind of
// control that shows the column; fieldOf finds that control in the registered forms, taking the
// first match, or null when no form of the table shows the column. fillTable joins the expressions
// into a single INSERT over a recursive counter, and cachedFormTable names the file after the
// table, the row count and the category mode.
const FormField* fieldOf(TableId table, const QString& column)
{
    for (const RecordFormEntry& entry : recordForms())
        if (entry.table == table)
            for (const FormField& field : entry.declared().fields)
                if (field.column == column)
                    return &field;
    return nullptr;
}

// The SQL expression of a column's value in generated row `i`.
QString generatedValue(const TableInfo& table, const QString& column, int rows, bool oneCategory)
{
    // Only multiples of 1000 get a category of their own: row 1000 has "category 1000", rows 1 to
    // 999 "category most". Tested first, or the column would follow its control like the others.
    if (oneCategory && column == QLatin1String("category"))
        return QStringLiteral("CASE WHEN i % 1000 THEN 'category most' ELSE 'category ' || i END");
    if (column == QLatin1String("deleted"))
        return QStringLiteral("'%1'").arg(table.deletedText);
    // A loan names the item it lends.
    if (table.id == TableId::Lending && column == QLatin1String("itemtype"))
        return QStringLiteral("'books'");
    if (table.id == TableId::Lending && column == QLatin1String("itemid"))
        return QStringLiteral("i");
    const FormField* field = fieldOf(table.id, column);
    // A column without a control counts as text and gets a distinct value per row.
    const FieldKind kind = field ? field->kind : FieldKind::Text;
    // Fewer than five rows would give a pool of 0, and the combo's modulo needs at least 1.
    const int pool = std::max(1, rows / 5);
    switch (kind) {
    // With 100 rows the pool is 20, and rows 1, 2 and 3 get 19, 18 and 17. As 7919 is prime, the
    // whole pool is used unless its size is a multiple of 7919.
    case FieldKind::Combo:
        // Spread over the pool so that neighbouring rows differ.
        return QStringLiteral("'%1 ' || ((i * 7919) % %2)").arg(column).arg(pool);
    case FieldKind::Date:
        // Days stop at 28 so that each month has them; row 1 gives 02/02/1951.
        return QStringLiteral("printf('%02d/%02d/%04d', 1 + i % 28, 1 + i % 12, 1950 + i % 70)");
    case FieldKind::Check:
        return QStringLiteral("i % 2");
    case FieldKind::Spin:
    case FieldKind::Money:
        return QStringLiteral("i % 100");
    case FieldKind::Status:
        return QStringLiteral("'0'");
    case FieldKind::Note:
    case FieldKind::Picture:
    case FieldKind::Label:
    case FieldKind::PickList:
        return QStringLiteral("''");
    case FieldKind::Text:
        break;
    }
    return QStringLiteral("'%1 ' || i").arg(column);
}

bool fillTable(Database& db, const TableInfo& table, int rows, bool oneCategory)
{
    QStringList columns;
    QStringList values;
    for (const QString& column : table.columns) {
        if (column == QLatin1String("record"))
            continue;
        columns << column;
        values << generatedValue(table, column, rows, oneCategory);
    }
    Transaction transaction(db);
    // The counter runs from 1 to rows. The values are put in last because the "%02d" of a date
    // expression would look like a place marker to a later arg(). A failed insert skips the
    // commit.
    return db.exec(QStringLiteral("INSERT INTO %1(%2) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL "
                                  "SELECT i + 1 FROM n WHERE i < %3) SELECT %4 FROM n")
                       .arg(table.sqlName, columns.join(QLatin1Char(',')))
                       .arg(rows)
                       .arg(values.join(QLatin1Char(','))))
        && transaction.commit();
}

QString cachedFormTable(TableId id, int rows, bool oneCategory)
{
    const TableInfo& table = tableInfo(id);
    // Capturing by reference works because cachedDatabase calls the filler before it returns, if
    // at all.
    return cachedDatabase(QStringLiteral("forms-%1-%2%3.yvn")
                              .arg(table.sqlName)
                              .arg(rows)
                              .arg(oneCategory ? QStringLiteral("-onecategory") : QString()),
        [&](Database& db) { return fillTable(db, table, rows, oneCategory); });
}

} // namespace

int benchFormRows()
{
    bool ok = false;
    const int rows = qEnvironmentVariableIntValue("QUORVEX_BENCH_FORM_ROWS", &ok);
    return ok && rows > 0 ? rows : 100000;
}

QString cachedFormDatabase(TableId table, int rows)
{
    return cachedFormTable(table, rows, false);
}

QString cachedAddressesInOneCategory(int rows)
{
    return cachedFormTable(TableId::Addresses, rows, true);
}

} // namespace quorvex::bench
