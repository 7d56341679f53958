// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/rows/RowBuilders.h"
#include "gui/shell/MasterListModel.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>
#include <map>

using namespace quorvex;

namespace {

// Drives MasterListModel through loading, editing and reading, and checks both the Qt item-model
// interface and the model's own accessors. A load through GivenRows hands over only record numbers
// and a total; the model then calls back for a page of rows when a cell is wanted. appendRow and
// rewriteRow instead pass a finished row straight in. Rows come from buildListRow, so texts,
// icons, colours and amounts are the ones the row builder derives from the raw column values.
ListRow bookRow(const QString& title, const QString& author, const QString& record)
{
    const TableInfo& books = tableInfo(TableId::Books);
    QStringList values(books.columns.size());
    values[books.columnIndex("title")] = title;
    values[books.columnIndex("author")] = author;
    values[books.columnIndex("publisher")] = "Pub";
    values[books.columnIndex("record")] = record;
    return buildListRow(TableId::Books, values, RowContext{});
}

// Shows rows given whole: the model gets their record numbers and a page source that hands
// the rows back by record, counting the pages it was asked for.
struct GivenRows
{
    // Entries from earlier show calls stay in the map. A later row with the same record number
    // replaces the earlier one.
    std::map<qint64, ListRow> byRecord;
    // Runs on over the life of the object, since show does not reset it, so the page counts are
    // only exact after a single load.
    int pagesRead = 0;

    // The page source captures this, so the object must stay alive and at the same address for as
    // long as the model may ask for a page.
    void show(MasterListModel& model, const TableInfo& table, const std::vector<ListRow>& rows)
    {
        std::vector<qint64> records;
        double total = 0;
        for (const ListRow& row : rows) {
            // toLongLong gives 0 for text that is not a number, so rows without a numeric record
            // would all share key 0.
            records.push_back(row.record().toLongLong());
            byRecord[records.back()] = row;
            total += row.amount;
        }
        model.setRecords(table, std::move(records), total,
            [this](std::span<const qint64> wanted, std::vector<ListRow>& out) {
                ++pagesRead;
                out.clear();
                for (qint64 record : wanted) {
                    // An unknown record yields an empty row instead of being skipped, which keeps
                    // out the same length and order as wanted.
                    const auto found = byRecord.find(record);
                    out.push_back(found == byRecord.end() ? ListRow() : found->second);
                }
            });
    }
};

// The red channel is ten times the role's number, so role 3 gives red 30. The pixmap is filled
// because the tests need an icon that is not null.
QIcon iconFor(RowIcon role)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(int(role) * 10, 0, 0));
    return QIcon(pixmap);
}

} // namespace

TEST(MasterListModel, PassesTheModelTesterThroughLoadsAndEdits)
{
    MasterListModel model;
    // The tester listens to the model's signals and checks them against its contents. In Fatal
    // mode the first broken rule ends the process, so the edits below are tested even where no
    // expectation follows them.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setIconProvider(&iconFor);

    GivenRows given;
    std::vector<ListRow> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(bookRow(QString("Title %1").arg(i), "Author", QString::number(i + 1)));
    given.show(model, tableInfo(TableId::Books), rows);
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.columnCount(), 4);
    model.appendRow(bookRow("Added", "Me", "99"));
    model.rewriteRow(3, bookRow("Changed", "You", "1234"));
    // The append made 51 rows; this leaves 50, and removing rows 10 to 14 leaves 45 for setTable
    // to drop.
    model.removeRow(0);
    model.removeRows(10, 5);
    // Changing the table must discard the rows along with the columns, because the old cells do
    // not fit the new layout.
    model.setTable(&tableInfo(TableId::Addresses));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 6);
    given.show(model, tableInfo(TableId::Books), {bookRow("One", "A", "1")});
    model.clear();
    model.setTable(nullptr);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(MasterListModel, ColumnsFollowTheCatalogueWithTheRecordColumnLast)
{
    MasterListModel model;
    for (const TableInfo& table : tableCatalog()) {
        model.setTable(&table);
        // An assertion rather than an expectation, because the loop below indexes listColumns by
        // the model's column count and could run past its end on a mismatch.
        ASSERT_EQ(model.columnCount(), int(table.listColumns.size())) << table.title.toStdString();
        for (int c = 0; c < model.columnCount(); ++c)
            EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), table.listColumns[c].title);
        EXPECT_EQ(model.headerData(model.recordColumn(), Qt::Horizontal).toString(), "Record");
        EXPECT_EQ(model.recordColumn(), table.recordListColumn());
    }
    // A title that is none of the nine keeps only the first column.
    model.setTable(&tableInfo(TableId::Gadgets));
    // Gadgets is set first so that the null table has a full set of columns to take away.
    model.setTable(nullptr);
    EXPECT_EQ(model.columnCount(), 1);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Item name");
}

TEST(MasterListModel, RolesGiveTextsIconsAndColoursPerCell)
{
    MasterListModel model;
    model.setIconProvider(&iconFor);
    const TableInfo& lending = tableInfo(TableId::Lending);
    QStringList values(lending.columns.size());
    values[lending.columnIndex("itemname")] = QString::fromUtf8("Crème brûlée 🍮");
    // One day before context.today, which is what turns the icon of this cell into ClockOverdue.
    values[lending.columnIndex("duedate")] = "16/05/2024";
    values[lending.columnIndex("record")] = "6";
    RowContext context;
    // A fixed day keeps the overdue result independent of the date on which the test runs.
    context.today = QDate(2024, 5, 17);
    ListRow row = buildListRow(TableId::Lending, values, context);
    // Only column 1 gets a background, so column 0 can show that a cell without one returns an
    // invalid variant.
    row.background[1] = QColor(1, 2, 3);
    GivenRows given;
    given.show(model, lending, {row});
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), QString::fromUtf8("Crème brûlée 🍮"));
    EXPECT_EQ(model.data(model.index(0, 2)).toString(), "16/05/2024");
    EXPECT_EQ(model.recordAt(0), "6");
    EXPECT_EQ(model.iconAt(0, 0), RowIcon::Lending);
    EXPECT_EQ(model.iconAt(0, 2), RowIcon::ClockOverdue);
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(0, 2), Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::DecorationRole).isValid());
    EXPECT_EQ(
        model.data(model.index(0, 1), Qt::ForegroundRole).value<QColor>(), ListColours::Second);
    EXPECT_EQ(
        model.data(model.index(0, 3), Qt::ForegroundRole).value<QColor>(), ListColours::Other);
    EXPECT_EQ(model.data(model.index(0, 1), Qt::BackgroundRole).value<QColor>(), QColor(1, 2, 3));
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::BackgroundRole).isValid());
    // An invalid variant lets a Qt view fall back to its own palette colour.
    EXPECT_FALSE(model.data(model.index(0, 6), Qt::ForegroundRole).isValid());

    // Without a provider no icons are drawn.
    model.setIconProvider({});
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
}

TEST(MasterListModel, AppendRewriteAndRemoveKeepRecordsAndTheRunningTotal)
{
    MasterListModel model;
    const TableInfo& shopping = tableInfo(TableId::Shopping);
    // The total text becomes the row's amount, which GivenRows adds up: "2.5" and "4" load as 6.5.
    auto shoppingRow = [&](const QString& item, const QString& total, const QString& record) {
        QStringList values(shopping.columns.size());
        values[shopping.columnIndex("item")] = item;
        values[shopping.columnIndex("total")] = total;
        values[shopping.columnIndex("record")] = record;
        return buildListRow(TableId::Shopping, values, RowContext{});
    };
    GivenRows given;
    given.show(model, shopping, {shoppingRow("Milk", "2.5", "1"), shoppingRow("Bread", "4", "2")});
    EXPECT_DOUBLE_EQ(model.runningTotal(), 6.5);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    // appendRow returns the index of the new row, here 2 after the loaded rows 0 and 1.
    EXPECT_EQ(model.appendRow(shoppingRow("Apples", "1", "9")), 2);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_DOUBLE_EQ(model.runningTotal(), 7.5);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An edit changes the cells but neither the record number nor the position.
    ASSERT_TRUE(model.rewriteRow(0, shoppingRow("Soy milk", "3", "555")));
    // The spy was attached after the append, so the single signal belongs to the rewrite.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.cellText(0, 0), "Soy milk");
    EXPECT_EQ(model.recordAt(0), "1");
    // The row's total text went from 2.5 to 3, yet the running total stays at 7.5: a rewrite
    // leaves it alone.
    EXPECT_DOUBLE_EQ(model.runningTotal(), 7.5);
    // With three rows the valid indexes are 0 to 2, so both 3 and -1 must be turned down without
    // touching a row.
    EXPECT_FALSE(model.rewriteRow(3, shoppingRow("x", "", "4")));
    EXPECT_FALSE(model.rewriteRow(-1, shoppingRow("x", "", "4")));

    // Taking out Bread moves Apples from row 2 to row 1 together with its record number 9.
    ASSERT_TRUE(model.removeRow(1));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cellTexts(1).value(0), "Apples");
    EXPECT_EQ(model.recordAt(1), "9");
    EXPECT_FALSE(model.removeRow(2));
    EXPECT_EQ(model.recordAt(5), "");

    // A new load starts the total again.
    given.show(model, shopping, {});
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_DOUBLE_EQ(model.runningTotal(), 0);
}

TEST(MasterListModel, OneResetPerLoad)
{
    MasterListModel model;
    // The spies are attached before the load so that they see both halves of the reset.
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    GivenRows given;
    std::vector<ListRow> rows;
    for (int i = 0; i < 1000; ++i)
        rows.push_back(bookRow("T", "A", QString::number(i)));
    given.show(model, tableInfo(TableId::Books), rows);
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(given.pagesRead, 0); // nothing is built before it is shown
}

// More rows than the model keeps pages for: every row reads back exactly as given, from the
// top, from the end and in between, and the rows built stay within the cache.
TEST(MasterListModel, PagesOfALongListReadBackEveryRow)
{
    MasterListModel model;
    // Twice what the cache can hold plus 17 rows, so reading to the end must push the first page
    // out.
    const int count = MasterListModel::PageSize * MasterListModel::CachedPages * 2 + 17;
    std::vector<ListRow> rows;
    // Records run 1000, 1003, 1006 and so on, so a mix-up of row index and record number cannot
    // pass unnoticed.
    for (int i = 0; i < count; ++i)
        rows.push_back(bookRow(QString("Title %1").arg(i), QString("Author %1").arg(i % 7),
            QString::number(1000 + 3 * i)));
    GivenRows given;
    given.show(model, tableInfo(TableId::Books), rows);

    // A failed ASSERT only leaves the lambda, so the loop goes on and reports each differing row
    // by its index.
    auto expectRow = [&](int r) {
        ASSERT_EQ(model.cellTexts(r),
            QStringList(
                {rows[r].cellText(0), rows[r].cellText(1), rows[r].cellText(2), rows[r].record()}))
            << r;
        EXPECT_EQ(model.iconAt(r, 0), RowIcon::Book);
    };
    // Reading in ascending order uses up each page before the next is needed, so each page is
    // fetched just once.
    for (int r = 0; r < count; ++r)
        expectRow(r);
    // Rounds up to count a partly filled last page: with 100 rows to a page, 217 rows give (217 +
    // 99) / 100 = 3.
    const int pages = (count + MasterListModel::PageSize - 1) / MasterListModel::PageSize;
    EXPECT_EQ(given.pagesRead, pages);
    // The last row, then the first again: the first page was let go and is read once more.
    expectRow(count - 1);
    expectRow(0);
    // Just one more read: the last page was still held, and only the first had to be fetched
    // again.
    EXPECT_EQ(given.pagesRead, pages + 1);
    EXPECT_EQ(model.rowOfRecord(rows[count - 2].record()), count - 2);
    EXPECT_EQ(model.rowOfRecord("7"), -1);

    // Appended and rewritten rows are what the form gave, wherever their page comes from;
    // a removal moves the rows behind it up.
    EXPECT_EQ(model.appendRow(bookRow("Added", "Me", "5")), count);
    expectRow(count - 1);
    EXPECT_EQ(model.cellText(count, 0), "Added");
    ASSERT_TRUE(model.rewriteRow(400, bookRow("Rewritten", "You", "9999")));
    EXPECT_EQ(model.cellText(400, 0), "Rewritten");
    // The 9999 in the new row is ignored; row 400 keeps record 1000 + 3 * 400 = 2200.
    EXPECT_EQ(model.recordAt(400), rows[400].record());
    // Rows 10 to 309 go, so old row 310 becomes 10, the rewritten row 400 becomes 100 and the
    // appended row moves from count to count - 300.
    ASSERT_TRUE(model.removeRows(10, 300));
    EXPECT_EQ(model.rowCount(), count + 1 - 300);
    EXPECT_EQ(model.cellText(0, 0), rows[0].cellText(0));
    EXPECT_EQ(model.cellTexts(10).value(0), rows[310].cellText(0));
    EXPECT_EQ(model.cellText(100, 0), "Rewritten");
    EXPECT_EQ(model.recordAt(100), rows[400].record());
    EXPECT_EQ(model.cellText(count - 300, 0), "Added");
    EXPECT_EQ(model.recordAt(count - 300), "5");
}
