// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Schema.h"
#include "core/rows/ListStatus.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Runs list searches against a small books table in a temporary database and checks both results
// of each: the rows left in the model and the update returned for the window. SetUp must open the
// database before it creates the tables and fills them. A search then goes through searchTable
// into the shared model, which keeps its rows until the next load, so a test can compare the state
// before and after. The later tests go round the search helper to reach a table with prices,
// single-row appends and rewrites, and the search of whichever table is current.
class ListLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(context.db.open(folder.file("test.yvn")));
        createMissingTables(context.db);
        context.today = QDate(2024, 5, 17);
        context.currentTable = TableId::Books;
        // title, author, nopages
        const QStringList books[] = {{"Jackson", "Ann Lee", "60"}, {"Sonia", "Bob", "7"},
            {"O'Brien", "Cat O''Neil", "100"}, {"100% Cotton", "Dan", ""},
            {"snake_case", "Eve", "5"}, {"back\\slash", "Fay", "50"}, {"", "", ""}};
        // The values are bound, not pasted into the SQL, so quotes, "%" and the backslash are
        // stored exactly as written. The author "Cat O''Neil" really holds two quotes, which the
        // search for "O''N" relies on.
        for (const QStringList& b : books)
            ASSERT_TRUE(context.db.exec(
                "INSERT INTO books(title, author, publisher, nopages) VALUES(?, ?, 'Pub', ?)", b));
    }

    // A set, because the operator cases are about which rows match, not their order. The seeded
    // titles all differ, so the size of the set equals the number of rows.
    QSet<QString> titles() const
    {
        QSet<QString> out;
        for (int r = 0; r < model.rowCount(); ++r)
            out << model.cellText(r, 0);
        return out;
    }

    // Names the books table itself and does not look at context.currentTable. The rows land in the
    // model as a side effect; the returned update carries the highlight and the status messages.
    ListUpdate search(int field, const QString& op, const QString& text)
    {
        return searchTable(
            context, tableInfo(TableId::Books), SearchRequest{field, op, text}, model);
    }

    // Declared first so that it is destroyed last: members go in reverse order, and the context
    // with its open database has to go before the folder that holds the file.
    test::TempFolder folder;
    AppContext context;
    MasterListModel model;
};

const int Title = 1; // the search-field entries of books after "All fields"
// A position in the search-field list, not in the model, where the title is column 0.
const int Pages = 7;

} // namespace

TEST_F(ListLoaderTest, OperatorsAndAwkwardSearchTexts)
{
    struct Case
    {
        int field;
        const char* op;
        QString text;
        QSet<QString> titles;
    } cases[] = {
        {0, "Sounds like", "",
            {"Jackson", "Sonia", "O'Brien", "100% Cotton", "snake_case", "back\\slash", ""}},
        {Title, "Sounds like", "son", {"Jackson", "Sonia"}},
        {Title, "Starts with", "son", {"Sonia"}},
        {Title, "Ends with", "son", {"Jackson"}},
        {Title, "Equal to", "O'Brien", {"O'Brien"}},
        {Title, "Sounds like", "'", {"O'Brien"}},
        {0, "Sounds like", "O''N", {"O'Brien"}}, // two quotes stay two quotes
        {Title, "Does not equal", "Sonia",
            {"Jackson", "O'Brien", "100% Cotton", "snake_case", "back\\slash", ""}},
        // Pages are numbers: 60, 7, 100 and 50 by value; the empty ones compare as texts.
        {Pages, "Greater than", "5", {"Jackson", "Sonia", "O'Brien", "back\\slash"}},
        {Pages, "Greater than or equal to", "5",
            {"Jackson", "Sonia", "O'Brien", "snake_case", "back\\slash"}},
        {Pages, "Less than", "5", {"100% Cotton", ""}},
        {Pages, "Less than or equal to", "7", {"Sonia", "snake_case", "100% Cotton", ""}},
        {Pages, "Equal to", "100.0", {"O'Brien"}},
        // A text: "100" and "5" come before it as texts.
        {Pages, "Less than", "5 pages", {"O'Brien", "100% Cotton", "snake_case", ""}},
        // Some searched column is empty; the columns these rows leave NULL count as empty.
        {0, "Equal to", "",
            {"Jackson", "Sonia", "O'Brien", "100% Cotton", "snake_case", "back\\slash", ""}},
        {Title, "Equal to", "", {""}},
        {Title, "Sounds like", "0%C", {"100% Cotton"}}, // "%" is a wildcard
        {Title, "Sounds like", "e_c", {"snake_case"}}, // and so is "_"
        {Title, "Sounds like", "k\\s", {"back\\slash"}}, // a backslash is an ordinary character
        {Title, "Sounds like", QString(10000, 'a'), {}},
        {0, "Sounds like", QString("a\tb\x01\n;--"), {}},
        {0, "Sounds like", "'); DROP TABLE books; --", {}},
    };
    for (const Case& c : cases) {
        // Shortened to 40 characters because one case searches for 10000 letters.
        SCOPED_TRACE(std::string(c.op) + " " + c.text.left(40).toStdString());
        const ListUpdate update = search(c.field, c.op, c.text);
        EXPECT_EQ(titles(), c.titles);
        // An ASSERT, since front() and back() below are undefined on an empty list of messages.
        ASSERT_FALSE(update.messages.empty());
        EXPECT_FALSE(update.messages.front().isError())
            << update.messages.front().text.toStdString();
        // The count comes last and is a bare number here; the wording "7 Items" is added later by
        // statusFieldText. When nothing matches it is the sole message, so front and back are the
        // same one.
        EXPECT_EQ(update.messages.back().text, QString::number(c.titles.size()));
        EXPECT_EQ(context.prefs.lastSearchFor(TableId::Books), c.text); // kept raw
    }
    // All seven rows are still there after the search text that contains a DROP TABLE statement.
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM books"), "7");
}

TEST_F(ListLoaderTest, EachKeystrokeNarrowsTheList)
{
    for (const char* op : {"Sounds like", "Starts with", "Ends with"}) {
        const QString word = QString(op) == "Ends with" ? "'Brien" : "O'Bri";
        QString typed;
        // INT_MAX stands for "no search yet": it lets the first count pass and tells the subset
        // check below to wait until there is an earlier result to compare with.
        int previous = INT_MAX;
        QSet<QString> previousTitles;
        for (QChar letter : word) {
            typed += letter;
            SCOPED_TRACE(std::string(op) + " " + typed.toStdString());
            QString text = typed;
            if (QString(op) == "Ends with") // typed from the end: "n", "en", ...
                text = word.right(typed.size());
            search(Title, op, text);
            // With "Sounds like" the counts run 4, 1, 1, 1, 1: "O" is found in Jackson, Sonia,
            // O'Brien and 100% Cotton, while "O'" is left with O'Brien alone.
            EXPECT_LE(model.rowCount(), previous);
            if (previous != INT_MAX) {
                // Given a set, contains() asks whether all of its members are present, so a longer
                // text may drop titles but not bring in new ones.
                EXPECT_TRUE(previousTitles.contains(titles()));
            }
            previous = model.rowCount();
            previousTitles = titles();
            EXPECT_EQ(context.prefs.lastSearchFor(TableId::Books), text);
        }
        EXPECT_EQ(titles(), QSet<QString>({"O'Brien"})) << op;
    }
}

TEST_F(ListLoaderTest, LoadEndsWithTheLastRowHighlightedAndItsSummary)
{
    const ListUpdate update = search(0, "Sounds like", "");
    ASSERT_EQ(model.rowCount(), 7);
    // Sorted by title as people read, case aside: the last row is "Sonia", after "snake_case".
    EXPECT_EQ(model.cellText(5, 0), "snake_case");
    EXPECT_EQ(model.cellText(6, 0), "Sonia");
    // The last of seven rows, counted from 0.
    EXPECT_EQ(update.highlightRow, 6);
    ASSERT_EQ(update.messages.size(), 2u);
    EXPECT_EQ(update.messages[0].kind, StatusKind::Info);
    EXPECT_EQ(update.messages[0].text, "Title: Sonia, Author: Bob, Publisher: Pub");
    EXPECT_EQ(update.messages[1].kind, StatusKind::Count);
    EXPECT_EQ(statusFieldText(update.messages[1].kind, update.messages[1].text), "7 Items");

    const ListUpdate none = search(Title, "Equal to", "nothing");
    EXPECT_EQ(model.rowCount(), 0);
    // With no row there is nothing to highlight, so the summary is left out as well and the count
    // is the one message.
    EXPECT_EQ(none.highlightRow, -1);
    ASSERT_EQ(none.messages.size(), 1u);
    EXPECT_EQ(statusFieldText(none.messages[0].kind, none.messages[0].text), "0 Item");
}

TEST_F(ListLoaderTest, AFailedQueryShowsTheDatabaseErrorAndAnEmptyList)
{
    search(0, "Sounds like", "");
    ASSERT_EQ(model.rowCount(), 7);
    ASSERT_TRUE(context.db.exec("DROP TABLE books"));
    const ListUpdate update = search(0, "Sounds like", "x");
    EXPECT_EQ(model.rowCount(), 0);
    // The column headings survive the failure: title, author, publisher and the record number.
    EXPECT_EQ(model.columnCount(), 4);
    ASSERT_EQ(update.messages.size(), 1u);
    EXPECT_TRUE(update.messages[0].isError());
    EXPECT_EQ(update.messages[0].text, "no such table: books");
    // The text is remembered even though its query failed.
    EXPECT_EQ(context.prefs.lastSearchFor(TableId::Books), "x");

    // Recipes still exists, so this error can come from the unknown operator alone and not from
    // the dropped books table.
    const ListUpdate badOperator = searchTable(
        context, tableInfo(TableId::Recipes), SearchRequest{0, "Looks like", "a"}, model);
    EXPECT_EQ(model.rowCount(), 0);
    ASSERT_EQ(badOperator.messages.size(), 1u);
    EXPECT_TRUE(badOperator.messages[0].isError());
}

TEST_F(ListLoaderTest, ColumnsAreReadByNameWhateverTheirStoredOrder)
{
    ASSERT_TRUE(context.db.exec("DROP TABLE recipes"));
    ASSERT_TRUE(context.db.exec("CREATE TABLE recipes(record INTEGER PRIMARY KEY, category TEXT, "
                                "author TEXT, title TEXT)"));
    ASSERT_TRUE(context.db.exec(
        "INSERT INTO recipes(category, author, title) VALUES('Soup', 'Nan', 'Leek')"));
    // Of the three texts just "Leek" holds an "e", so finding the row also shows that field 1
    // searched the title, although the title is the last stored column.
    const ListUpdate update = searchTable(
        context, tableInfo(TableId::Recipes), SearchRequest{1, "Sounds like", "e"}, model);
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.cellTexts(0), QStringList({"Leek", "Nan", "Soup", "1"}));
}

TEST_F(ListLoaderTest, PricedTablesReportTheirTotalToTheCent)
{
    // Fixed, so that the "$" and the decimal point do not depend on the machine's settings.
    const QLocale locale(QLocale::English, QLocale::Australia);
    ASSERT_TRUE(
        context.db.exec("INSERT INTO inventory(itemname, cost, delivery, tax, active) "
                        "VALUES('Desk', '10', '2.5', '1', 'Yes'), ('Lamp', '', '', '', 'No')"));
    RowContext rows = rowContext(context);
    rows.locale = locale;
    const TableInfo& inventory = tableInfo(TableId::Inventory);
    // Calls the step below searchTable directly, because that step takes the row context and with
    // it the locale chosen above.
    const ListUpdate update = displayListData(
        context.db, inventory, buildSearchQuery(inventory, 0, "Sounds like", ""), rows, model);
    ASSERT_EQ(model.rowCount(), 2);
    // 10 + 2.5 + 1 = 13.50. The lamp has no amounts, so its cell stays empty and it adds nothing
    // to the total.
    EXPECT_EQ(model.cellText(0, 3), "$13.50");
    EXPECT_EQ(model.cellText(1, 3), "");
    EXPECT_EQ(model.iconAt(1, 0), RowIcon::InventoryInactive);
    ASSERT_EQ(update.messages.size(), 3u);
    EXPECT_EQ(update.messages[2].kind, StatusKind::Total);
    EXPECT_EQ(update.messages[2].text, "$13.50");

    // An added item updates the total and the count at once; an edit does not add again.
    const int highlighted = 0;
    QStringList values(inventory.columns.size());
    values[inventory.columnIndex("itemname")] = "Chair";
    values[inventory.columnIndex("cost")] = "20";
    values[inventory.columnIndex("record")] = "3";
    // Changes the model alone; nothing is written to the database. The total goes from 13.50 to
    // 13.50 + 20 = 33.50.
    const ListUpdate added = appendListRow(model, inventory, values, rows, highlighted);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.recordAt(2), "3");
    ASSERT_EQ(added.messages.size(), 3u);
    EXPECT_EQ(added.messages[0].text, "Item: Desk"); // the highlighted row's summary
    EXPECT_EQ(added.messages[1].text, "$33.50");
    EXPECT_EQ(added.messages[2].kind, StatusKind::Count);
    EXPECT_EQ(added.messages[2].text, "3");

    values[inventory.columnIndex("itemname")] = "Armchair";
    // A record number that differs from the row's own, to show that a rewrite keeps the "3" the
    // row already has.
    values[inventory.columnIndex("record")] = "999";
    const ListUpdate edited = rewriteListRow(model, inventory, 2, values, rows, 2);
    EXPECT_EQ(model.cellText(2, 0), "Armchair");
    EXPECT_EQ(model.recordAt(2), "3");
    ASSERT_EQ(edited.messages.size(), 2u);
    EXPECT_EQ(edited.messages[0].text, "Item: Armchair");
    // The cost is still 20, so the total stays at 33.50; adding it a second time would give 53.50.
    EXPECT_EQ(edited.messages[1].text, "$33.50");
}

TEST_F(ListLoaderTest, RowsOfAFormGoOnlyIntoTheirOwnTablesList)
{
    search(0, "Sounds like", "");
    const TableInfo& batteries = tableInfo(TableId::Batteries);
    QStringList values(batteries.columns.size());
    values[batteries.columnIndex("size")] = "AA";
    values[batteries.columnIndex("record")] = "1";
    // The model lists books, so a battery row is refused without a message and the seven rows
    // stay.
    EXPECT_TRUE(appendListRow(model, batteries, values, rowContext(context), -1).messages.empty());
    EXPECT_EQ(model.rowCount(), 7);

    searchTable(context, tableInfo(TableId::Batteries), SearchRequest{0, "Sounds like", ""}, model);
    const ListUpdate added = appendListRow(model, batteries, values, rowContext(context), -1);
    EXPECT_EQ(model.rowCount(), 1);
    EXPECT_EQ(added.scrollToRow, 0); // batteries scroll to the new row
}

TEST_F(ListLoaderTest, SearchOfTheCurrentTable)
{
    context.currentTable = TableId::Books;
    searchCurrentTable(context, SearchRequest{Title, "Equal to", "Sonia"}, model);
    EXPECT_EQ(titles(), QSet<QString>({"Sonia"}));
    context.currentTable = std::nullopt;
    const ListUpdate update
        = searchCurrentTable(context, SearchRequest{0, "Sounds like", ""}, model);
    EXPECT_TRUE(update.messages.empty());
    // With no current table the search does nothing at all: the one row for "Sonia" from the
    // search before is still listed.
    EXPECT_EQ(model.rowCount(), 1);

    // Every table's own search and loader run: its text is kept and its list is shown.
    for (const TableInfo& table : tableCatalog()) {
        context.currentTable = table.id;
        searchCurrentTable(context, SearchRequest{0, "Sounds like", table.title}, model);
        // Compares addresses, so the loop has to take the catalog's entries by reference; a copy
        // would not match.
        EXPECT_EQ(model.table(), &table) << table.title.toStdString();
        EXPECT_EQ(context.prefs.lastSearchFor(table.id), table.title);
    }
}
