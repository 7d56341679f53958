// SPDX-License-Identifier: GPL-3.0-or-later
// Sorting the master list by one of its columns: the query's rows come out in the order of
// what the column shows, texts as texts, dates as dates with the empty ones last, numbers by
// value, rows that show the same ordered by record number, in both directions. Texts come in
// the order people read them (ListCollation.h).
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/rows/RowBuilders.h"
#include "core/search/LastScreen.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/ListRecords.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexBuild.h"
#include "core/search/SearchQuery.h"
#include "core/text/Dates.h"
#include "core/text/ListCollation.h"
#include "core/text/Money.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <random>

using namespace quorvex;
using namespace Qt::StringLiterals;

namespace {

// Random rows go into every catalogue table, and each list column is then sorted in both
// directions. The first test judges neighbouring rows by the text their cells show, using `Shown`
// to pick the comparison. The last test takes the sorting query as the reference and expects the
// walk along the index to give the same records, after the rows change and after a build in steps.
// Tables have to be filled before the search index is attached, and the index has to be complete
// before its orders are compared. One seeded generator runs through each of these tests, so the
// rows depend on the order of the calls.
enum class Shown
{
    Text,
    Date,
    Number
};

// What each list column shows, where it is not a plain text.
Shown shownAs(TableId table, int column)
{
    // The numbers are positions in the list, not in the table. A column in neither set counts as
    // text, so a date or number column added to the list has to be entered here, or its order is
    // judged by the wrong rule.
    static const std::vector<std::pair<TableId, int>> dates{{TableId::Documents, 1},
        {TableId::Gadgets, 4}, {TableId::Inventory, 1}, {TableId::Lending, 2},
        {TableId::Lending, 3}, {TableId::Lending, 4}, {TableId::Shopping, 4}};
    static const std::vector<std::pair<TableId, int>> numbers{
        {TableId::Batteries, 3}, {TableId::Inventory, 3}, {TableId::Shopping, 5}};
    const std::pair at{table, column};
    if (std::find(dates.begin(), dates.end(), at) != dates.end())
        return Shown::Date;
    if (std::find(numbers.begin(), numbers.end(), at) != numbers.end())
        return Shown::Number;
    return Shown::Text;
}

// The control character keeps this marker apart from every other value in the pools. It is
// inserted as ordinary text and turned into NULL afterwards.
const QString Null = u"\x01null"_s; // stored as NULL
const QStringList Texts{Null, QString(), u"apple"_s, u"Apple"_s, u"banana"_s, u"O'Brien"_s,
    u"Zoë"_s, u"🍰 cake"_s, u"zebra"_s, u"10"_s, u"9"_s};
// The day comes first. 31/12/2008 is the earliest date here though it begins with the highest
// digits, so an order by characters would fail.
const QStringList DateTexts{Null, QString(), u"05/03/2009"_s, u"31/12/2008"_s, u"01/01/2010"_s,
    u"15/06/2009"_s, u"04/03/2009"_s};
// By value 3 comes before 12.50 and 100, by characters after them. The entries with a `v` and
// `abc` are not plain amounts and test how the order reads a number out of other text.
const QStringList Numbers{
    Null, QString(), u"12.50"_s, u"3"_s, u"100"_s, u"9v"_s, u"1.5v"_s, u"0.25"_s, u"abc"_s};
const QStringList Flags{QString(), u"0"_s, u"1"_s};

// The choice goes by the name of the stored column, while `shownAs` goes by the position in the
// list.
const QStringList& poolFor(const QString& column)
{
    static const QStringList dates{
        u"added"_s, u"purchased"_s, u"boughton"_s, u"duedate"_s, u"borrowedon"_s, u"returnedon"_s};
    static const QStringList numbers{
        u"voltage"_s, u"price"_s, u"cost"_s, u"delivery"_s, u"tax"_s, u"total"_s};
    if (dates.contains(column))
        return DateTexts;
    if (numbers.contains(column))
        return Numbers;
    if (column.endsWith(u"private"_s))
        return Flags;
    return Texts;
}

// Adds 80 rows. `firstRow` keeps the fingerprints of one call apart from those of another: 0 gives
// 0 to 79, 100 gives 100 to 179. Calls on the same table need starts at least 80 apart.
void fillTable(Database& db, const TableInfo& table, std::mt19937& random, int firstRow = 0)
{
    // The record number is left out of the insert, so the database assigns it.
    QStringList columns = table.columns;
    columns.removeAll(u"record"_s);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    const QString insert = u"INSERT INTO %1(%2) VALUES(%3)"_s.arg(
        table.sqlName, columns.join(u','), marks.join(u','));
    for (int row = 0; row < 80; ++row) {
        QStringList values;
        for (const QString& column : columns) {
            const QStringList& pool = poolFor(column);
            QString value
                = pool[std::uniform_int_distribution<qsizetype>(0, pool.size() - 1)(random)];
            // A name the user typed: the list shows it as stored. (The address form keeps a
            // composed name's `displayas` in step with its parts.)
            if (column == u"custom"_s)
                value = u"1"_s;
            if (column == u"md5"_s) // fingerprints are unique
                value = QString::number(firstRow + row);
            values << value;
        }
        ASSERT_TRUE(db.exec(insert, values)) << db.lastError().toStdString();
    }
    // The values are bound as strings, so NULL is set in a second pass, column by column. `custom`
    // and `md5` never hold the marker, because their values were replaced above.
    for (const QString& column : columns)
        ASSERT_TRUE(
            db.exec(u"UPDATE %1 SET %2 = NULL WHERE %2 = ?"_s.arg(table.sqlName, column), {Null}));
}

// The record number is kept beside the cell because it decides the order of rows whose cells
// compare as equal.
struct ListedRow
{
    QString cell;
    qlonglong record;
};

// Sends each row of the query through the table's row builder, so the tests judge the cell as the
// list shows it and not the stored value.
std::vector<ListedRow> listColumn(
    Database& db, const TableInfo& table, const SqlQuery& query, int column)
{
    std::vector<ListedRow> rows;
    Statement statement = db.prepare(query.sql, query.values);
    EXPECT_TRUE(statement.isValid()) << query.sql.toStdString();
    // The query may read only some of the table's columns, so the map is made from the prepared
    // statement and not from the table alone.
    const std::vector<int> map = RecordView::mapColumns(table, statement);
    const RecordView record(statement, map);
    RowContext context;
    context.locale = QLocale(QLocale::English, QLocale::Australia);
    // Every path counts as present, so the cells do not depend on the disk of the machine running
    // the test.
    context.pathExists = [](const QString&) { return true; };
    ListRow row;
    while (statement.next()) {
        rowBuilderFor(table.id)(record, context, row);
        rows.push_back({row.cellText(column), row.record().toLongLong()});
    }
    EXPECT_FALSE(statement.failed()) << statement.errorText().toStdString();
    return rows;
}

// -1, 0 or 1 as `a` comes before, with or after `b` in an ascending list.
int compareShown(Shown shown, const QString& a, const QString& b)
{
    if (shown == Shown::Text) {
        // Static, so the collator is made once and not for each pair of rows.
        static const ListCollator reading;
        return reading.compare(a, b);
    }
    if (shown == Shown::Number) {
        const QLocale locale(QLocale::English, QLocale::Australia);
        auto value = [&](const QString& cell) {
            // A cell that `parseMoney` cannot read is compared by its leading number instead.
            return parseMoney(cell, locale).value_or(leadingNumber(QStringView(cell)));
        };
        return value(a) < value(b) ? -1 : value(a) > value(b) ? 1 : 0;
    }
    // Two empty dates compare as equal, which leaves their order to the record number.
    const QDate first = parseDate(a), second = parseDate(b);
    return first < second ? -1 : first > second ? 1 : 0;
}

// Empty dates come last whichever way the list is sorted.
bool emptyDateLast(Shown shown, const ListedRow& before, const ListedRow& after)
{
    // True when exactly one of the two is empty. A pair of empty dates is left to `compareShown`.
    return shown == Shown::Date && before.cell.isEmpty() != after.cell.isEmpty();
}

// Every column's order, both ways, read along its index beside the search index: the same
// records in the same order as the query that sorts them; and the last screen, walked
// backwards along it, the end of that list, also for a search.
void expectIndexedOrdersAsSorted(Database& db)
{
    using namespace std::chrono_literals;
    for (const TableInfo& table : tableCatalog()) {
        // Checked first, because the walks below are built for a complete index. A caller has to
        // attach it and finish any stepwise build before coming here.
        ASSERT_EQ(searchIndexUseFor(db, table), SearchIndexUse::Indexed);
        for (int column = 0; column < table.recordListColumn(); ++column) {
            for (const bool descending : {false, true}) {
                const ListOrder order{column, descending};
                for (const QString& text : {QString(), u"a"_s}) {
                    SCOPED_TRACE(table.sqlName.toStdString() + " column " + std::to_string(column)
                        + (descending ? " descending" : " ascending") + " search \""
                        + text.toStdString() + "\"");
                    // No index use is passed, so this query sorts the rows itself and serves as
                    // the reference.
                    const ListRecords sorted = collectListRecords(
                        db, table, listRecordsQuery(table, 0, u"Sounds like"_s, text, order), {});
                    const SqlQuery walk = listRecordsQuery(
                        table, 0, u"Sounds like"_s, text, order, SearchIndexUse::Indexed);
                    const ListRecords walked = collectListRecords(db, table, walk, {});
                    ASSERT_TRUE(walked.error.isEmpty()) << walked.error.toStdString();
                    EXPECT_EQ(walked.records, sorted.records);
                    EXPECT_EQ(walked.total, sorted.total);
                    if (text.isEmpty()) {
                        // The plan is checked for the list without a search only; with a search
                        // text the records and the total have to match, however they are found.
                        EXPECT_TRUE(walk.sql.contains(ListOrderIndex::tableName(table)));
                        Statement plan = db.prepare(u"EXPLAIN QUERY PLAN "_s + walk.sql);
                        // SQLite reports a sort of its own as a temporary B-tree in the detail
                        // column, number 3. Without one the rows already come in index order.
                        while (plan.next())
                            EXPECT_FALSE(plan.text(3).contains(u"TEMP B-TREE"_s));
                    }
                    // Not every order offers a last screen; for the others the full walk above is
                    // the whole check.
                    if (!hasLastScreen(table, order))
                        continue;
                    const LastScreenLimits screen{7, 10s, 0, 0};
                    const std::optional<ListRecords> last = collectLastScreen(
                        db, table, 0, u"Sounds like"_s, text, order, {}, screen);
                    ASSERT_TRUE(last.has_value());
                    // A search can find fewer than seven rows, and then the last screen is the
                    // whole list. With 80 rows it is the last seven, from index 73 to 79, still in
                    // list order.
                    const std::size_t rows = std::min(sorted.records.size(), std::size_t(7));
                    EXPECT_EQ(last->records,
                        std::vector<qint64>(
                            sorted.records.end() - long(rows), sorted.records.end()));
                }
            }
        }
    }
}

// Changes of every kind, as the forms and the list make them: new rows, changed values of
// the columns the list shows, a changed record number, deleted rows, and a change of a
// column no list column shows.
void changeEveryTable(Database& db, std::mt19937& random, int firstRow)
{
    // `firstRow` has to start past the fingerprints of earlier fills, since this adds another 80
    // rows to every table before it changes them.
    for (const TableInfo& table : tableCatalog()) {
        fillTable(db, table, random, firstRow);
        // Record 5 takes the value of record 6, record 10 that of 11, and NULL where the next
        // record is gone. The rows copied from are never multiples of five, so this update does
        // not change them itself.
        for (const QString& column : ListOrderIndex::sourceColumns(table))
            ASSERT_TRUE(db.exec(
                u"UPDATE %1 SET %2 = (SELECT %2 FROM %1 AS other WHERE "
                "other.record = %1.record + 1) WHERE record % 5 = 0"_s.arg(table.sqlName, column)))
                << db.lastError().toStdString();
        ASSERT_TRUE(db.exec(u"DELETE FROM %1 WHERE record % 7 = 0"_s.arg(table.sqlName)));
        // Record 11 becomes 1011. Equal cells are ordered by record number, so this can move a row
        // in the list although none of its cells changed.
        ASSERT_TRUE(db.exec(
            u"UPDATE %1 SET record = record + 1000 WHERE record % 11 = 0"_s.arg(table.sqlName)));
        ASSERT_TRUE(
            db.exec(u"UPDATE %1 SET deleted = 'x' WHERE record % 3 = 0"_s.arg(table.sqlName)));
    }
}

// A set drops the order, so the test can ask whether sorting kept the same rows apart from asking
// how they are sorted.
QSet<qlonglong> records(const std::vector<ListedRow>& rows)
{
    QSet<qlonglong> out;
    for (const ListedRow& row : rows)
        out.insert(row.record);
    return out;
}

} // namespace

TEST(ListOrder, EveryColumnSortsByWhatItShowsBothWays)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file(u"o.yvn"_s)).ok);
    // The fixed seed gives the same rows on every run with the same standard library, so a failure
    // can be repeated.
    std::mt19937 random(20261215);
    for (const TableInfo& table : tableCatalog()) {
        fillTable(db, table, random);
        for (int column = 0; column < table.recordListColumn(); ++column) {
            ASSERT_TRUE(isSortableListColumn(table.id, column))
                << table.sqlName.toStdString() << " column " << column;
            const Shown shown = shownAs(table.id, column);
            for (const QString& text : {QString(), u"a"_s}) {
                // Found without a chosen column; only the set of records is used, as the reference
                // for both directions.
                const QSet<qlonglong> found = records(listColumn(
                    db, table, buildSearchQuery(table, 0, u"Sounds like"_s, text), column));
                for (const bool descending : {false, true}) {
                    const SqlQuery query = buildSearchQuery(table, 0, u"Sounds like"_s, text,
                        rowColumns(table.id), ListOrder{column, descending});
                    const std::vector<ListedRow> rows = listColumn(db, table, query, column);
                    const std::string where = table.sqlName.toStdString() + " column "
                        + std::to_string(column) + (descending ? " descending" : " ascending")
                        + " search \"" + text.toStdString() + "\"";
                    EXPECT_EQ(records(rows), found) << where; // the search still applies
                    for (std::size_t i = 1; i < rows.size(); ++i) {
                        const ListedRow& a = rows[i - 1];
                        const ListedRow& b = rows[i];
                        // Exactly one date is empty here and it has to be the second, also when
                        // descending. The comparison below is skipped because it would reverse
                        // that rule with the direction.
                        if (emptyDateLast(shown, a, b)) {
                            EXPECT_TRUE(b.cell.isEmpty()) << where << " at " << i;
                            continue;
                        }
                        // Equal cells with records 4 and 9 give -1 in that order, as an ascending
                        // list expects. A descending list expects 1, so there 9 has to come before
                        // 4: the record numbers turn round with the cells.
                        int order = compareShown(shown, a.cell, b.cell);
                        if (order == 0)
                            order = a.record < b.record ? -1 : 1;
                        EXPECT_EQ(order, descending ? 1 : -1)
                            << where << " at " << i << ": \"" << a.cell.toStdString() << "\" ("
                            << a.record << ") then \"" << b.cell.toStdString() << "\" (" << b.record
                            << ")";
                    }
                }
            }
        }
    }
}

TEST(ListOrder, TheTablesOwnOrderIsThatOfTheColumnShowingItsSortColumn)
{
    for (const TableInfo& table : tableCatalog()) {
        EXPECT_FALSE(isSortableListColumn(table.id, table.recordListColumn()));
        // An empty order stands for the table's own and is resolved here to the list column that
        // shows it.
        const ListOrder own = columnOrder(table, {});
        ASSERT_FALSE(own.isTableDefault()) << table.sqlName.toStdString();
        EXPECT_FALSE(own.descending);
        if (table.id == TableId::Addresses) // the name, kept in `displayas`
            EXPECT_EQ(own.listColumn, 0);
        else
            EXPECT_EQ(listCellColumns(table.id)[std::size_t(own.listColumn)],
                QStringList{table.sortColumn})
                << table.sqlName.toStdString();
        // Naming the table's own order must give the very same SQL as naming none.
        EXPECT_EQ(buildSearchQuery(table, 1, u"Equal to"_s, u"x"_s, {}, own).sql,
            buildSearchQuery(table, 1, u"Equal to"_s, u"x"_s).sql);
        // The hidden "Record" column cannot be sorted by: the list keeps its own order.
        const QString ownSql = buildSearchQuery(table, 1, u"Equal to"_s, u"x"_s).sql;
        EXPECT_EQ(buildSearchQuery(table, 1, u"Equal to"_s, u"x"_s, {},
                      ListOrder{table.recordListColumn(), true})
                      .sql,
            ownSql);
    }
}

TEST(ListOrder, ColumnOrdersReadAlongTheirIndexBesideTheSearchIndexAreTheSortedOnes)
{
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file(u"o.yvn"_s)).ok);
    std::mt19937 random(1512);
    for (const TableInfo& table : tableCatalog())
        fillTable(db, table, random);
    // Builds the whole index within the call. The changes that follow are made while it is
    // attached, and it has to keep up with them without a rebuild.
    ASSERT_TRUE(attachSearchIndex(db));
    expectIndexedOrdersAsSorted(db);
    changeEveryTable(db, random, 100);
    expectIndexedOrdersAsSorted(db);

    // Built in steps while the rows change, below and above the part built so far.
    detachSearchIndex(db);
    // With the file gone, attaching again cannot pick up the finished index and has to start a new
    // one.
    ASSERT_TRUE(QFile::remove(SearchIndex::fileOf(db)));
    ASSERT_TRUE(attachSearchIndex(db, {}, SearchIndex::Build::Later));
    // Each of the six steps has to leave work over. If one reported completion, the changes below
    // would no longer meet a partly built index.
    for (int step = 0; step < 6; ++step)
        ASSERT_EQ(buildSearchIndexStep(db, 50).result, SearchIndex::StepResult::Indexed);
    changeEveryTable(db, random, 200);
    SearchIndex::StepResult result = SearchIndex::StepResult::Indexed;
    // Ends on any other result, so a failed step stops the loop and shows in the assertion after
    // it.
    while (result == SearchIndex::StepResult::Indexed)
        result = buildSearchIndexStep(db, 50).result;
    ASSERT_EQ(result, SearchIndex::StepResult::Complete);
    expectIndexedOrdersAsSorted(db);
}
