// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalog/TableCatalog.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Holds the table catalogue to the rules its entries must keep. The columns named by search
// fields, the all-fields list and the sort order must all resolve through columnIndex, and each
// list must end with the zero-width Record column. The second test reads the flags that
// commandStatesFor gives for some table ids and for no table.
TEST(Catalog, EveryTableNamesRealColumnsAndEndsWithTheHiddenRecordColumn)
{
    const std::pair<const char*, int> recordColumns[]
        = {{"Addresses", 5}, {"Batteries", 7}, {"Books", 3}, {"Documents", 3}, {"Gadgets", 5},
            {"Inventory", 4}, {"Lending", 6}, {"Recipes", 3}, {"Shopping", 6}};
    ASSERT_EQ(tableCatalog().size(), 9u);
    for (const auto& [title, index] : recordColumns) {
        const TableInfo* t = findTableByTitle(QLatin1String(title));
        ASSERT_NE(t, nullptr) << title;
        // The expected index is a literal, so a change in what recordListColumn returns needs the
        // same change in the pairs above.
        EXPECT_EQ(t->recordListColumn(), index) << title;
        EXPECT_EQ(t->listColumns.back().title, QStringLiteral("Record"));
        EXPECT_EQ(t->listColumns.back().width, 0);
        EXPECT_EQ(t->columns.back(), QStringLiteral("record")) << title;
        EXPECT_EQ(t->sqlName, t->title.toLower());
        for (const SearchField& f : t->searchFields)
            EXPECT_GE(t->columnIndex(f.column), 0) << title << " " << f.column.toStdString();
        for (const QString& c : t->allFieldsColumns)
            EXPECT_GE(t->columnIndex(c), 0) << title << " " << c.toStdString();
        EXPECT_GE(t->columnIndex(t->sortColumn), 0);
    }
    EXPECT_EQ(findTableByTitle(QStringLiteral("Addresses"))->searchFields.size(), 37u);
    // The title lookup minds case: "books" is the SQL name of a table, yet it finds nothing.
    EXPECT_EQ(findTableByTitle(QStringLiteral("books")), nullptr);
    EXPECT_EQ(tableTitles().join(QLatin1Char(',')),
        QStringLiteral(
            "Addresses,Batteries,Books,Documents,Gadgets,Inventory,Lending,Recipes,Shopping"));
}

TEST(Catalog, CommandStatesFollowTheCurrentTable)
{
    const CommandStates docs = commandStatesFor(TableId::Documents);
    EXPECT_FALSE(docs.batchImportDisabled);
    EXPECT_TRUE(docs.lendDisabled);
    EXPECT_FALSE(docs.runDocumentDisabled);
    EXPECT_FALSE(commandStatesFor(TableId::Addresses).postcodeUpdateDisabled);
    EXPECT_FALSE(commandStatesFor(TableId::Books).lendDisabled);
    // Without a current table none of the four commands is disabled.
    const CommandStates unknown = commandStatesFor(std::nullopt);
    EXPECT_FALSE(unknown.batchImportDisabled || unknown.lendDisabled || unknown.runDocumentDisabled
        || unknown.postcodeUpdateDisabled);
}
