// SPDX-License-Identifier: GPL-3.0-or-later
// The master list reads only the columns its rows show. Every table, every search field and
// every operator must list exactly the rows, texts, icons, colours and amounts that reading
// the whole records gives.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/rows/RowBuilders.h"
#include "core/search/SearchQuery.h"

#include <gtest/gtest.h>
#include <random>

using namespace quorvex;

namespace {

// Values that steer the builders (flags, dates, amounts) and texts that test the query
// (quotes, wildcards, accents, emoji, empty).
const QStringList Values{QString(), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("No"),
    QStringLiteral("Yes"), QStringLiteral("01/02/2009"), QStringLiteral("31/12/2030"),
    QStringLiteral("12.50"), QStringLiteral("$3"), QStringLiteral("O'Brien"),
    QStringLiteral("50% off_now"), QStringLiteral("Zoë café"), QStringLiteral("🍰 cake"),
    QStringLiteral("{\\rtf1 note}")};

void fillTable(Database& db, const TableInfo& table, std::mt19937& random)
{
    QStringList columns = schemaColumns(table.sqlName);
    columns.removeAll(QStringLiteral("record"));
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                               .arg(table.sqlName, columns.join(','), marks.join(','));
    std::uniform_int_distribution<qsizetype> pick(0, Values.size() - 1);
    for (int row = 0; row < 60; ++row) {
        QStringList values;
        for (const QString& column : columns) {
            QString value = Values[pick(random)];
            // Distinct sort keys (the order of rows with equal keys is not defined) and
            // fingerprints (they are unique).
            if (column == table.sortColumn || column == QLatin1String("md5"))
                value += QString::number(row);
            values << value;
        }
        ASSERT_TRUE(db.exec(insert, values)) << table.sqlName.toStdString();
    }
}

// Each listed row as one line: its cells, then per cell the icon and the colours, then the
// amount it adds to the total.
QStringList listRows(Database& db, const TableInfo& table, const SqlQuery& query)
{
    QStringList rows;
    Statement statement = db.prepare(query.sql, query.values);
    EXPECT_TRUE(statement.isValid()) << query.sql.toStdString();
    const std::vector<int> map = RecordView::mapColumns(table, statement);
    const RecordView record(statement, map);
    RowContext context;
    context.today = QDate(2010, 6, 1);
    context.locale = QLocale(QLocale::English, QLocale::Australia);
    context.pathExists = [](const QString& path) { return path.contains(QLatin1Char('1')); };
    ListRow row;
    while (statement.next()) {
        rowBuilderFor(table.id)(record, context, row);
        QStringList cells;
        QStringList looks;
        for (int c = 0; c < row.cellCount; ++c) {
            const std::size_t at = std::size_t(c);
            cells << row.cellText(c);
            looks << QStringLiteral("%1 %2 %3")
                         .arg(int(row.icons[at]))
                         .arg(row.foreground[at].name(), row.background[at].name());
        }
        rows << cells.join('|') + QStringLiteral(" / ") + looks.join(',') + QStringLiteral(" / ")
                + QString::number(row.amount);
    }
    EXPECT_FALSE(statement.failed()) << statement.errorText().toStdString();
    return rows;
}

} // namespace

TEST(ListQueryColumns, ListTheSameRowsAsReadingWholeRecords)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file(QStringLiteral("l.yvn"))).ok);
    std::mt19937 random(20261215);
    for (const TableInfo& table : tableCatalog()) {
        fillTable(db, table, random);
        const QStringList& columns = rowColumns(table.id);
        EXPECT_TRUE(columns.contains(QStringLiteral("record"))) << table.sqlName.toStdString();
        EXPECT_LT(columns.size(), schemaColumns(table.sqlName).size());
        for (int field = 0; field <= int(table.searchFields.size()); ++field) {
            for (const QString& op : searchOperators()) {
                for (const QString& text : {QString(), QStringLiteral("o"), QStringLiteral("1"),
                         QStringLiteral("O'Brien"), QStringLiteral("%_"), QStringLiteral("é")}) {
                    const QStringList whole
                        = listRows(db, table, buildSearchQuery(table, field, op, text));
                    const QStringList narrow
                        = listRows(db, table, buildSearchQuery(table, field, op, text, columns));
                    ASSERT_EQ(narrow, whole)
                        << table.sqlName.toStdString() << " field " << field << " "
                        << op.toStdString() << " \"" << text.toStdString() << "\"";
                }
            }
        }
    }
}
