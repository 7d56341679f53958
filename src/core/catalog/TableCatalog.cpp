// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalog/TableCatalog.h"

#include "core/db/Schema.h"

#include <array>

namespace quorvex {

namespace {

// Holds the fixed description of the record tables: names, list layout, search fields, summary
// parts, command states and SQL columns. Small helpers turn literal lists into Qt and vector
// types, buildCatalog assembles the entries and then adds each table's columns from the schema,
// and tableCatalog keeps the one result for the rest of the run. The lookups all read that shared
// array, by position or by name. Its order therefore matters twice: it must match TableId for
// tableInfo, and it is the order in which tableTitles lists the tables.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Builds a master list's columns from pairs of heading and width. The headings are display text
// and need not match SQL names: "Volts" stands over what the search fields call "voltage".
std::vector<ListColumn> columns(std::initializer_list<std::pair<const char*, int>> list)
{
    std::vector<ListColumn> out;
    for (const auto& [title, width] : list)
        out.push_back({s(title), width});
    // Added here for each table, so no entry below lists it. recordListColumn() counts on it being
    // last: books have three visible columns, which puts "Record" at index 3. Appending another
    // column after it would make that index point to the wrong cell.
    out.push_back({QStringLiteral("Record"), 0});
    return out;
}

// Pairs the label shown to the user with the SQL column it searches. The two often differ, as in
// "Pages" for "nopages" or "Published On" for "published", so a label can be reworded without
// touching the column name.
std::vector<SearchField> fields(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<SearchField> out;
    for (const auto& [label, column] : list)
        out.push_back({s(label), s(column)});
    return out;
}

// Makes a plain list of SQL column names in the order given, which becomes the order of an "All
// fields" search.
QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << s(name);
    return out;
}

// Builds the status-bar parts. The number is a cell index in the same table's listColumns, counted
// from 0, not a SQL column: for batteries "Brand: " with 2 means the third list column. Reordering
// or inserting list columns means renumbering the summary too, since nothing checks that they
// agree.
std::vector<SummaryPart> summary(std::initializer_list<std::pair<const char*, int>> list)
{
    std::vector<SummaryPart> out;
    for (const auto& [label, cell] : list)
        out.push_back({s(label), cell});
    return out;
}

// Assembles the catalog by value; tableCatalog is its only caller and keeps the result. The
// designated initializers must follow the order in which TableInfo declares its fields. A field
// left out takes its default, so keepsRunningTotal is false except for inventory and shopping,
// which set it, and columns starts empty until the loop at the end fills it.
std::array<TableInfo, TableCount> buildCatalog()
{
    // Some values here depend on each other. The visible list widths of each table add up to
    // between 794 and 796 (books: 444 + 180 + 172 = 796), so widening one column alone breaks that
    // total. The four command flags mean "disabled", in the order batch import, lend, run
    // document, postcode update: {true, false, true, true} for books leaves only lending enabled.
    // An "All fields" list may go beyond the search fields, as "modelno" and "serialno" do for
    // inventory, so a new column may need adding in both places. The deleted text is "0" for
    // addresses and inventory, "No" for the others.
    std::array<TableInfo, TableCount> t{{
        {.id = TableId::Addresses,
            .title = s("Addresses"),
            .sqlName = s("addresses"),
            .caption = s("Personal Address book"),
            .listColumns = columns(
                {{"Name", 268}, {"Company", 170}, {"Home", 110}, {"Work", 110}, {"Mobile", 137}}),
            .searchFields = fields({{"Title", "title"}, {"First name", "first"},
                {"Middle name", "middle"}, {"Last name", "last"}, {"Company name", "company"},
                {"Category", "category"}, {"Record owner", "owner"}, {"Street and No", "street"},
                {"Suburb", "suburb"}, {"City", "city"}, {"State", "state"},
                {"Postcode", "postcode"}, {"Country", "country"}, {"Home phone", "home"},
                {"Work phone", "work"}, {"Fax number", "fax"}, {"Other number", "other"},
                {"Mobile", "mobile"}, {"Pager", "pager"}, {"Email address", "email"},
                {"Home page", "homepage"}, {"Other Web", "otherweb"}, {"Spouse's name", "spouse"},
                {"Child 1", "child1"}, {"Child 2", "child2"}, {"Child 3", "child3"},
                {"Child 4", "child4"}, {"Child 5", "child5"}, {"Child 6", "child6"},
                {"Misc 1", "misc1"}, {"Misc 2", "misc2"}, {"Misc 3", "misc3"}, {"Misc 4", "misc4"},
                {"Misc 5", "misc5"}, {"Misc 6", "misc6"}, {"Misc 7", "misc7"}, {"Notes", "notes"}}),
            .allFieldsColumns = names({"title", "first", "middle", "last", "company", "category",
                "owner", "street", "suburb", "city", "state", "postcode", "country", "home", "work",
                "fax", "other", "mobile", "pager", "email", "homepage", "otherweb", "spouse",
                "child1", "child2", "child3", "child4", "child5", "child6", "misc1", "misc2",
                "misc3", "misc4", "misc5", "misc6", "misc7", "notes", "displayas"}),
            .sortColumn = s("displayas"),
            .lastSearchKey = s("Last address string"),
            .helpTopic = s("address-book.html"),
            .summary = summary({{"Name: ", 0}, {"Company: ", 1}, {"Phone: ", 2}}),
            .commands = {true, true, true, false},
            .deletedText = s("0")},
        {.id = TableId::Batteries,
            .title = s("Batteries"),
            .sqlName = s("batteries"),
            .caption = s("Battery database"),
            .listColumns = columns({{"Size", 60}, {"Type", 80}, {"Brand", 140}, {"Volts", 60},
                {"R", 30}, {"Lifetime", 80}, {"Note", 346}}),
            .searchFields = fields({{"Size", "size"}, {"Type", "type"}, {"Brand", "brand"},
                {"Voltage", "voltage"}, {"Manufacturer", "manufacturer"}, {"Home page", "manuweb"},
                {"Rechargeable", "rechargeable"}, {"Lifetime", "lifetime"}, {"Note", "note"}}),
            .allFieldsColumns = names({"size", "type", "brand", "voltage", "manufacturer",
                "manuweb", "rechargeable", "lifetime", "note"}),
            .sortColumn = s("brand"),
            .lastSearchKey = s("Last battery string"),
            .helpTopic = s("battery-lists.html"),
            .summary = summary({{"Type: ", 1}, {"Brand: ", 2}, {"Volts: ", 3}}),
            .commands = {true, true, true, true},
            .deletedText = s("No")},
        {.id = TableId::Books,
            .title = s("Books"),
            .sqlName = s("books"),
            .caption = s("Library book tracking"),
            .listColumns = columns({{"Title", 444}, {"Author", 180}, {"Publisher", 172}}),
            .searchFields = fields({{"Book title", "title"}, {"Author", "author"},
                {"Author home page", "authorweb"}, {"Publisher", "publisher"},
                {"Published On", "published"}, {"Publisher home page", "publisherweb"},
                {"Pages", "nopages"}, {"Binding", "binding"}, {"BarCode", "barcode"},
                {"I.S.B.N", "isbn"}, {"Series", "series"}, {"Category", "category"},
                {"Comment", "comment"}, {"Rating", "rating"}, {"Owner", "owner"}}),
            .allFieldsColumns = names({"title", "author", "authorweb", "publisher", "published",
                "publisherweb", "nopages", "binding", "barcode", "isbn", "series", "category",
                "comment", "rating", "owner"}),
            .sortColumn = s("title"),
            .lastSearchKey = s("Last book"),
            .helpTopic = s("book-collection.html"),
            .summary = summary({{"Title: ", 0}, {"Author: ", 1}, {"Publisher: ", 2}}),
            .commands = {true, false, true, true},
            .deletedText = s("No")},
        {.id = TableId::Documents,
            .title = s("Documents"),
            .sqlName = s("documents"),
            .caption = s("Document manager"),
            .listColumns = columns({{"Title", 460}, {"Added", 130}, {"Author", 204}}),
            .searchFields
            = fields({{"Added on", "added"}, {"Last run", "lastrun"}, {"Title", "title"},
                {"Owner", "owner"}, {"Active", "active"}, {"Category", "category"},
                {"Subcategory", "subcategory"}, {"Note", "note"}, {"File name", "filename"},
                {"Created", "created"}, {"Accessed", "accessed"}, {"Modified", "modified"}}),
            .allFieldsColumns = names({"added", "lastrun", "title", "owner", "active", "category",
                "subcategory", "note", "filename", "created", "accessed", "modified"}),
            .sortColumn = s("title"),
            .lastSearchKey = s("Last document string"),
            .helpTopic = s("document-manager.html"),
            .summary = summary({{"Title: ", 0}, {"Added: ", 1}, {"Author: ", 2}}),
            .commands = {false, true, false, true},
            .deletedText = s("No")},
        {.id = TableId::Gadgets,
            .title = s("Gadgets"),
            .sqlName = s("gadgets"),
            .caption = s("Gadgets and toys"),
            .listColumns = columns({{"Item name", 276}, {"Owner", 150}, {"Category", 140},
                {"Room", 150}, {"Purchased", 80}}),
            .searchFields = fields({{"Item", "item"}, {"Owner", "owner"}, {"Category", "category"},
                {"Room", "room"}, {"Gadget note", "gnote"}, {"Supplier", "supplier"},
                {"Quantity", "quantity"}, {"Purchased", "purchased"}, {"Installed", "installed"}}),
            .allFieldsColumns = names({"item", "owner", "category", "room", "gnote", "supplier",
                "quantity", "purchased", "installed"}),
            .sortColumn = s("item"),
            .lastSearchKey = s("Last gadget string"),
            .helpTopic = s("gadgets-and-toys.html"),
            .summary = summary({{"Item: ", 0}}),
            .commands = {true, false, true, true},
            .deletedText = s("No")},
        {.id = TableId::Inventory,
            .title = s("Inventory"),
            .sqlName = s("inventory"),
            .caption = s("Personal Home inventory"),
            .listColumns = columns(
                {{"Item name", 350}, {"Bought on", 100}, {"Bought from", 200}, {"Price", 146}}),
            .searchFields = fields({{"Item name", "itemname"}, {"Supplier", "supplier"},
                {"Manufacturer", "manufacturer"}, {"Category", "category"},
                {"Bought on", "boughton"}, {"Bought by", "boughtby"}, {"Active", "active"},
                {"Location", "location"}, {"Owner", "owner"}, {"Comment", "comment"}}),
            .allFieldsColumns
            = names({"itemname", "supplier", "manufacturer", "modelno", "serialno", "category",
                "boughton", "paidby", "boughtby", "active", "location", "owner", "comment"}),
            .sortColumn = s("itemname"),
            .lastSearchKey = s("Last inventory string"),
            .helpTopic = s("home-inventory.html"),
            .summary = summary({{"Item: ", 0}, {"Bought on: ", 1}, {"From: ", 2}}),
            .keepsRunningTotal = true,
            .commands = {true, false, true, true},
            .deletedText = s("0")},
        {.id = TableId::Lending,
            .title = s("Lending"),
            .sqlName = s("lending"),
            .caption = s("Item loan ledger"),
            .listColumns = columns({{"Item name", 248}, {"Borrower", 168}, {"Due date", 100},
                {"Borrowed", 90}, {"Returned", 90}, {"Type", 100}}),
            .searchFields = fields({{"Item name", "itemname"}, {"Borrower", "borrower"},
                {"Due date", "duedate"}, {"Borrowed on", "borrowedon"},
                {"Borrowed from", "borrowedfrom"}, {"Returned on", "returnedon"},
                {"Returned to", "returnedto"}, {"Location", "location"}, {"Condition", "condition"},
                {"Item type", "itemtype"}, {"Note", "note"}}),
            .allFieldsColumns
            = names({"itemname", "borrower", "duedate", "borrowedon", "borrowedfrom", "returnedon",
                "returnedto", "location", "condition", "itemtype", "note"}),
            .sortColumn = s("itemname"),
            .lastSearchKey = s("Last lending string"),
            .helpTopic = s("lending-lists.html"),
            .summary = summary({{"Item: ", 0}, {"Borrower: ", 1}, {"Due on: ", 2}}),
            .commands = {true, true, true, true},
            .deletedText = s("No")},
        {.id = TableId::Recipes,
            .title = s("Recipes"),
            .sqlName = s("recipes"),
            .caption = s("Personal Recipe keeper"),
            .listColumns = columns({{"Recipe title", 390}, {"Author", 240}, {"Category", 166}}),
            .searchFields
            = fields({{"Recipe title", "title"}, {"Author", "author"}, {"Category", "category"}}),
            .allFieldsColumns = names({"title", "category", "serves", "addedon", "owner", "author",
                "source", "homepage", "ecategory", "miscellaneous", "ingredients", "instructions",
                "nutrition", "shopping", "note"}),
            .sortColumn = s("title"),
            .lastSearchKey = s("Last recipe string"),
            .helpTopic = s("recipe-keeper.html"),
            .summary = summary({{"Item: ", 0}, {"Author: ", 1}, {"Category: ", 2}}),
            .commands = {true, true, true, true},
            .deletedText = s("No")},
        {.id = TableId::Shopping,
            .title = s("Shopping"),
            .sqlName = s("shopping"),
            .caption = s("Grocery shopping"),
            .listColumns = columns({{"Item name", 326}, {"Category", 100}, {"Brand", 120},
                {"Shop", 110}, {"Date", 80}, {"Price", 60}}),
            .searchFields
            = fields({{"Item name", "item"}, {"Category", "category"}, {"Brand name", "brand"},
                {"Bought from", "boughtfrom"}, {"Purchased", "boughton"}, {"Price", "price"}}),
            .allFieldsColumns
            = names({"item", "category", "brand", "manufacturer", "boughtfrom", "boughton",
                "quantity", "units", "weight", "aisle", "price", "discount", "total", "note"}),
            .sortColumn = s("item"),
            .lastSearchKey = s("Last shopping string"),
            .helpTopic = s("shopping-list.html"),
            .summary = summary({{"Item: ", 0}, {"Category: ", 1}, {"Brand: ", 2}}),
            .keepsRunningTotal = true,
            .commands = {true, true, true, true},
            .deletedText = s("No")},
    }};
    // Runs after the entries exist because it looks the columns up by each entry's sqlName. The
    // loop variable is a reference; with a copy the names would be lost and columnIndex() would
    // answer -1 for each column.
    for (TableInfo& info : t)
        info.columns = schemaColumns(info.sqlName);
    return t;
}

} // namespace

std::span<const TableInfo> tableCatalog()
{
    // Built once, on the first call, and by the language's rules for local statics safely even if
    // several threads arrive together. Waiting for that call also keeps the catalog independent of
    // the order in which other files' static data is set up. The array is const and lives until
    // the program ends, so the span, and references or pointers into it, stay valid.
    static const std::array<TableInfo, TableCount> catalog = buildCatalog();
    return catalog;
}

// Direct lookup without a search: the enum value is the position, so TableId::Books (2) gives the
// third entry. The entry's own id field is not compared, so an entry out of place would silently
// describe the wrong table. The id must be one of the named values, as there is no range check.
const TableInfo& tableInfo(TableId id)
{
    return tableCatalog()[std::size_t(id)];
}

// Compares exactly, case included: "Books" is found, "books" is not. The pointer leads into the
// shared catalog, so the caller must not delete it and may keep it.
const TableInfo* findTableByTitle(const QString& title)
{
    for (const TableInfo& info : tableCatalog())
        if (info.title == title)
            return &info;
    // A text that is no title ends here, so callers must test the result before using it.
    return nullptr;
}

// The counterpart for SQL names, which in this catalog are the titles in lower case. Passing a
// title here, or a SQL name to findTableByTitle, therefore gives nullptr.
const TableInfo* findTableBySqlName(const QString& sqlName)
{
    for (const TableInfo& info : tableCatalog())
        if (info.sqlName == sqlName)
            return &info;
    return nullptr;
}

// Makes a new list on each call, which the caller may change without touching the catalog. A
// title's position equals its TableId value, so "Addresses" is at 0 and "Shopping" at 8; sorting
// the list would lose that link.
QStringList tableTitles()
{
    QStringList titles;
    for (const TableInfo& info : tableCatalog())
        titles << info.title;
    return titles;
}

CommandStates commandStatesFor(std::optional<TableId> table)
{
    // The optional is read only when it holds a table. The four false values mean "not disabled",
    // so they must stay false for commands to be available without a table.
    return table ? tableInfo(*table).commands : CommandStates{false, false, false, false};
}

} // namespace quorvex
