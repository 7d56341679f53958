#include "TestSupport.h"
#include "catalog/TableCatalog.h"
#include "rows/RowBuilders.h"
#include "shell/MasterListModel.h"

#include <QAbstractItemModelTester>
#include <QPixmap>
#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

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
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.setIconProvider(&iconFor);

    {
        auto load = model.beginLoad(tableInfo(TableId::Books));
        for (int i = 0; i < 50; ++i)
            load.append(bookRow(QString("Title %1").arg(i), "Author", QString::number(i + 1)));
    }
    EXPECT_EQ(model.rowCount(), 50);
    EXPECT_EQ(model.columnCount(), 4);
    model.appendRow(bookRow("Added", "Me", "99"));
    model.rewriteRow(3, bookRow("Changed", "You", "1234"));
    model.removeRow(0);
    model.removeRows(10, 5);
    model.setTable(&tableInfo(TableId::Addresses));
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 6);
    {
        auto load = model.beginLoad(tableInfo(TableId::Books));
        load.append(bookRow("One", "A", "1"));
    }
    model.clear();
    model.setTable(nullptr);
    EXPECT_EQ(model.columnCount(), 1);
}

TEST(MasterListModel, ColumnsFollowTheCatalogueWithTheRecordColumnLast)
{
    MasterListModel model;
    for (const TableInfo& table : tableCatalog()) {
        model.setTable(&table);
        ASSERT_EQ(model.columnCount(), int(table.listColumns.size())) << table.title.toStdString();
        for (int c = 0; c < model.columnCount(); ++c)
            EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), table.listColumns[c].title);
        EXPECT_EQ(model.headerData(model.recordColumn(), Qt::Horizontal).toString(), "Record");
        EXPECT_EQ(model.recordColumn(), table.recordListColumn());
    }
    // A title that is none of the nine keeps only the first column.
    model.setTable(&tableInfo(TableId::Gadgets));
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
    values[lending.columnIndex("duedate")] = "16/05/2024";
    values[lending.columnIndex("record")] = "6";
    RowContext context;
    context.today = QDate(2024, 5, 17);
    ListRow row = buildListRow(TableId::Lending, values, context);
    row.background[1] = QColor(1, 2, 3);
    {
        auto load = model.beginLoad(lending);
        load.append(row);
    }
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
    EXPECT_FALSE(model.data(model.index(0, 6), Qt::ForegroundRole).isValid());

    // Without a provider no icons are drawn.
    model.setIconProvider({});
    EXPECT_FALSE(model.data(model.index(0, 0), Qt::DecorationRole).isValid());
}

TEST(MasterListModel, AppendRewriteAndRemoveKeepRecordsAndTheRunningTotal)
{
    MasterListModel model;
    const TableInfo& shopping = tableInfo(TableId::Shopping);
    auto shoppingRow = [&](const QString& item, const QString& total, const QString& record) {
        QStringList values(shopping.columns.size());
        values[shopping.columnIndex("item")] = item;
        values[shopping.columnIndex("total")] = total;
        values[shopping.columnIndex("record")] = record;
        return buildListRow(TableId::Shopping, values, RowContext{});
    };
    {
        auto load = model.beginLoad(shopping);
        load.append(shoppingRow("Milk", "2.5", "1"));
        load.append(shoppingRow("Bread", "4", "2"));
    }
    EXPECT_DOUBLE_EQ(model.runningTotal(), 6.5);

    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    EXPECT_EQ(model.appendRow(shoppingRow("Apples", "1", "9")), 2);
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_DOUBLE_EQ(model.runningTotal(), 7.5);

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // An edit changes the cells but neither the record number nor the position.
    ASSERT_TRUE(model.rewriteRow(0, shoppingRow("Soy milk", "3", "555")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(model.cellText(0, 0), "Soy milk");
    EXPECT_EQ(model.recordAt(0), "1");
    EXPECT_DOUBLE_EQ(model.runningTotal(), 7.5);
    EXPECT_FALSE(model.rewriteRow(3, shoppingRow("x", "", "4")));
    EXPECT_FALSE(model.rewriteRow(-1, shoppingRow("x", "", "4")));

    ASSERT_TRUE(model.removeRow(1));
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.cellTexts(1).value(0), "Apples");
    EXPECT_EQ(model.recordAt(1), "9");
    EXPECT_FALSE(model.removeRow(2));
    EXPECT_EQ(model.recordAt(5), "");

    // A new load starts the total again.
    {
        auto load = model.beginLoad(shopping);
    }
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_DOUBLE_EQ(model.runningTotal(), 0);
}

TEST(MasterListModel, OneResetPerLoad)
{
    MasterListModel model;
    QSignalSpy aboutToReset(&model, &QAbstractItemModel::modelAboutToBeReset);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    {
        auto load = model.beginLoad(tableInfo(TableId::Books));
        for (int i = 0; i < 1000; ++i)
            load.append(bookRow("T", "A", QString::number(i)));
        EXPECT_EQ(reset.count(), 0); // the view sees nothing half-loaded
    }
    EXPECT_EQ(aboutToReset.count(), 1);
    EXPECT_EQ(reset.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(model.rowCount(), 1000);
}
