#include "catalog/TableCatalog.h"

#include "db/Schema.h"

#include <array>

namespace quorvex {

namespace {

QString s(const char* text)
{
    return QString::fromUtf8(text);
}

std::vector<ListColumn> columns(std::initializer_list<std::pair<const char*, int>> list)
{
    std::vector<ListColumn> out;
    for (const auto& [title, width] : list)
        out.push_back({s(title), width});
    out.push_back({QStringLiteral("Record"), 0});
    return out;
}

std::vector<SearchField> fields(std::initializer_list<std::pair<const char*, const char*>> list)
{
    std::vector<SearchField> out;
    for (const auto& [label, column] : list)
        out.push_back({s(label), s(column)});
    return out;
}

QStringList names(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* name : list)
        out << s(name);
    return out;
}

std::array<TableInfo, 9> buildCatalog()
{
    std::array<TableInfo, 9> t {{
        {TableId::Addresses, s("Addresses"), s("addresses"), s("Personal Address book"),
            columns({{"Name", 268}, {"Company", 170}, {"Home", 110}, {"Work", 110}, {"Mobile", 137}}),
            fields({{"Title", "title"}, {"First name", "first"}, {"Middle name", "middle"},
                {"Last name", "last"}, {"Company name", "company"}, {"Category", "category"},
                {"Record owner", "owner"}, {"Street and No", "street"}, {"Suburb", "suburb"},
                {"City", "city"}, {"State", "state"}, {"Postcode", "postcode"},
                {"Country", "country"}, {"Home phone", "home"}, {"Work phone", "work"},
                {"Fax number", "fax"}, {"Other number", "other"}, {"Mobile", "mobile"},
                {"Pager", "pager"}, {"Email address", "email"}, {"Home page", "homepage"},
                {"Other Web", "otherweb"}, {"Spouse's name", "spouse"}, {"Child 1", "child1"},
                {"Child 2", "child2"}, {"Child 3", "child3"}, {"Child 4", "child4"},
                {"Child 5", "child5"}, {"Child 6", "child6"}, {"Misc 1", "misc1"},
                {"Misc 2", "misc2"}, {"Misc 3", "misc3"}, {"Misc 4", "misc4"},
                {"Misc 5", "misc5"}, {"Misc 6", "misc6"}, {"Misc 7", "misc7"},
                {"Notes", "notes"}}),
            names({"title", "first", "middle", "last", "company", "category", "owner", "street",
                "suburb", "city", "state", "postcode", "country", "home", "work", "fax", "other",
                "mobile", "pager", "email", "homepage", "otherweb", "spouse", "child1", "child2",
                "child3", "child4", "child5", "child6", "misc1", "misc2", "misc3", "misc4",
                "misc5", "misc6", "misc7", "notes", "displayas"}),
            s("displayas"), s("Last address string"), s("address-book.html"),
            {true, true, true, false}, s("0"), {}},
        {TableId::Batteries, s("Batteries"), s("batteries"), s("Battery database"),
            columns({{"Size", 60}, {"Type", 80}, {"Brand", 140}, {"Volts", 60}, {"R", 30},
                {"Lifetime", 80}, {"Note", 346}}),
            fields({{"Size", "size"}, {"Type", "type"}, {"Brand", "brand"}, {"Voltage", "voltage"},
                {"Manufacturer", "manufacturer"}, {"Home page", "manuweb"},
                {"Rechargeable", "rechargeable"}, {"Lifetime", "lifetime"}, {"Note", "note"}}),
            names({"size", "type", "brand", "voltage", "manufacturer", "manuweb", "rechargeable",
                "lifetime", "note"}),
            s("brand"), s("Last battery string"), s("battery-lists.html"),
            {true, true, true, true}, s("No"), {}},
        {TableId::Books, s("Books"), s("books"), s("Library book tracking"),
            columns({{"Title", 444}, {"Author", 180}, {"Publisher", 172}}),
            fields({{"Book title", "title"}, {"Author", "author"}, {"Author home page", "authorweb"},
                {"Publisher", "publisher"}, {"Published On", "published"},
                {"Publisher home page", "publisherweb"}, {"Pages", "nopages"},
                {"Binding", "binding"}, {"BarCode", "barcode"}, {"I.S.B.N", "isbn"},
                {"Series", "series"}, {"Category", "category"}, {"Comment", "comment"},
                {"Rating", "rating"}, {"Owner", "owner"}}),
            names({"title", "author", "authorweb", "publisher", "published", "publisherweb",
                "nopages", "binding", "barcode", "isbn", "series", "category", "comment",
                "rating", "owner"}),
            s("title"), s("Last book"), s("book-collection.html"),
            {true, false, true, true}, s("No"), {}},
        {TableId::Documents, s("Documents"), s("documents"), s("Document manager"),
            columns({{"Title", 460}, {"Added", 130}, {"Author", 204}}),
            fields({{"Added on", "added"}, {"Last run", "lastrun"}, {"Title", "title"},
                {"Owner", "owner"}, {"Active", "active"}, {"Category", "category"},
                {"Subcategory", "subcategory"}, {"Note", "note"}, {"File name", "filename"},
                {"Created", "created"}, {"Accessed", "accessed"}, {"Modified", "modified"}}),
            names({"added", "lastrun", "title", "owner", "active", "category", "subcategory",
                "note", "filename", "created", "accessed", "modified"}),
            s("title"), s("Last document string"), s("document-manager.html"),
            {false, true, false, true}, s("No"), {}},
        {TableId::Gadgets, s("Gadgets"), s("gadgets"), s("Gadgets and toys"),
            columns({{"Item name", 276}, {"Owner", 150}, {"Category", 140}, {"Room", 150},
                {"Purchased", 80}}),
            fields({{"Item", "item"}, {"Owner", "owner"}, {"Category", "category"}, {"Room", "room"},
                {"Gadget note", "gnote"}, {"Supplier", "supplier"}, {"Quantity", "quantity"},
                {"Purchased", "purchased"}, {"Installed", "installed"}}),
            names({"item", "owner", "category", "room", "gnote", "supplier", "quantity",
                "purchased", "installed"}),
            s("item"), s("Last gadget string"), s("gadgets-and-toys.html"),
            {true, false, true, true}, s("No"), {}},
        {TableId::Inventory, s("Inventory"), s("inventory"), s("Personal Home inventory"),
            columns({{"Item name", 350}, {"Bought on", 100}, {"Bought from", 200}, {"Price", 146}}),
            fields({{"Item name", "itemname"}, {"Supplier", "supplier"},
                {"Manufacturer", "manufacturer"}, {"Category", "category"},
                {"Bought on", "boughton"}, {"Bought by", "boughtby"}, {"Active", "active"},
                {"Location", "location"}, {"Owner", "owner"}, {"Comment", "comment"}}),
            names({"itemname", "supplier", "manufacturer", "modelno", "serialno", "category",
                "boughton", "paidby", "boughtby", "active", "location", "owner", "comment"}),
            s("itemname"), s("Last inventory string"), s("home-inventory.html"),
            {true, false, true, true}, s("0"), {}},
        {TableId::Lending, s("Lending"), s("lending"), s("Item loan ledger"),
            columns({{"Item name", 248}, {"Borrower", 168}, {"Due date", 100}, {"Borrowed", 90},
                {"Returned", 90}, {"Type", 100}}),
            fields({{"Item name", "itemname"}, {"Borrower", "borrower"}, {"Due date", "duedate"},
                {"Borrowed on", "borrowedon"}, {"Borrowed from", "borrowedfrom"},
                {"Returned on", "returnedon"}, {"Returned to", "returnedto"},
                {"Location", "location"}, {"Condition", "condition"}, {"Item type", "itemtype"},
                {"Note", "note"}}),
            names({"itemname", "borrower", "duedate", "borrowedon", "borrowedfrom", "returnedon",
                "returnedto", "location", "condition", "itemtype", "note"}),
            s("itemname"), s("Last lending string"), s("lending-lists.html"),
            {true, true, true, true}, s("No"), {}},
        {TableId::Recipes, s("Recipes"), s("recipes"), s("Personal Recipe keeper"),
            columns({{"Recipe title", 390}, {"Author", 240}, {"Category", 166}}),
            fields({{"Recipe title", "title"}, {"Author", "author"}, {"Category", "category"}}),
            names({"title", "category", "serves", "addedon", "owner", "author", "source",
                "homepage", "ecategory", "miscellaneous", "ingredients", "instructions",
                "nutrition", "shopping", "note"}),
            s("title"), s("Last recipe string"), s("recipe-keeper.html"),
            {true, true, true, true}, {}, {}},
        {TableId::Shopping, s("Shopping"), s("shopping"), s("Grocery shopping"),
            columns({{"Item name", 326}, {"Category", 100}, {"Brand", 120}, {"Shop", 110},
                {"Date", 80}, {"Price", 60}}),
            fields({{"Item name", "item"}, {"Category", "category"}, {"Brand name", "brand"},
                {"Bought from", "boughtfrom"}, {"Purchased", "boughton"}, {"Price", "price"}}),
            names({"item", "category", "brand", "manufacturer", "boughtfrom", "boughton",
                "quantity", "units", "weight", "aisle", "price", "discount", "total", "note"}),
            s("item"), s("Last shopping string"), s("shopping-list.html"),
            {true, true, true, true}, {}, {}},
    }};
    for (TableInfo& info : t)
        info.columns = schemaColumns(info.sqlName);
    return t;
}

} // namespace

std::span<const TableInfo> tableCatalog()
{
    static const std::array<TableInfo, 9> catalog = buildCatalog();
    return catalog;
}

const TableInfo& tableInfo(TableId id)
{
    return tableCatalog()[std::size_t(id)];
}

const TableInfo* findTableByTitle(const QString& title)
{
    for (const TableInfo& info : tableCatalog())
        if (info.title == title)
            return &info;
    return nullptr;
}

const TableInfo* findTableBySqlName(const QString& sqlName)
{
    for (const TableInfo& info : tableCatalog())
        if (info.sqlName == sqlName)
            return &info;
    return nullptr;
}

QStringList tableTitles()
{
    QStringList titles;
    for (const TableInfo& info : tableCatalog())
        titles << info.title;
    return titles;
}

CommandStates commandStatesFor(const QString& title)
{
    const TableInfo* info = findTableByTitle(title);
    return info ? info->commands : CommandStates {false, false, false, false};
}

} // namespace quorvex
