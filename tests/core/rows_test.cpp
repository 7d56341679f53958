// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/addresses/NameFormats.h"
#include "core/catalog/TableCatalog.h"
#include "core/rows/ListStatus.h"
#include "core/rows/RowBuilders.h"
#include "core/rtf/NoteText.h"
#include "rtf_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// A record of a table in declared column order, from the columns named.
QStringList record(TableId id, std::initializer_list<std::pair<const char*, QString>> values)
{
    const TableInfo& table = tableInfo(id);
    // The list starts with one empty text per column, so a test names only the columns it cares
    // about and the rest act as empty fields.
    QStringList out(table.columns.size());
    for (const auto& [name, value] : values) {
        const int at = table.columnIndex(QString::fromLatin1(name));
        EXPECT_GE(at, 0) << name;
        out[at] = value;
    }
    return out;
}

// Amounts are formatted with this fixed locale, so results such as $1,234.57 do not depend on the
// settings of the machine that runs the tests.
const QLocale Australia(QLocale::English, QLocale::Australia);

// Fixes the day as well as the locale. The due date cases are written around 17 May 2024 and would
// change their results with the real date.
RowContext context()
{
    RowContext c;
    c.today = QDate(2024, 5, 17);
    c.locale = Australia;
    return c;
}

// Collects the used cells only, up to cellCount. The last one is the hidden record number, which
// is why the expected lists in these tests end with it.
QStringList cells(const ListRow& row)
{
    QStringList out;
    for (int c = 0; c < row.cellCount; ++c)
        out << row.cellText(c);
    return out;
}

} // namespace

// The parts are put into the pattern of the format, and an empty part leaves its separators
// standing. With no middle name, First Middle Last gives Bob and Jones with two spaces between
// them, and Last, First with only a first name gives a comma, a space and Bob.
TEST(NameFormats, ComposesEveryFormatKeepingSeparators)
{
    const NameParts dr{"Dr", "Ann", "Lee", "Smith", "Acme"};
    const NameParts noMiddle{"Mr", "Bob", "", "Jones", ""};
    struct Case
    {
        const char* format;
        NameParts parts;
        const char* name;
    } cases[] = {
        {"", dr, ""}, {"Company Name", dr, "Acme"}, {"First Middle Last", dr, "Ann Lee Smith"},
        {"First Last", dr, "Ann Smith"}, {"Last, First Middle", dr, "Smith, Ann Lee"},
        {"Last, First", dr, "Smith, Ann"}, {"Title First Middle Last", dr, "Dr Ann Lee Smith"},
        {"Title First Last", dr, "Dr Ann Smith"},
        {"Title Last, First Middle", dr, "Dr, Smith Ann Lee"}, // the comma follows the title
        {"Title Last, First", dr, "Dr, Smith Ann"}, {"First Middle Last", noMiddle, "Bob  Jones"},
        {"Last, First", NameParts{"", "Bob", "", "", ""}, ", Bob"}, {"Company Name", noMiddle, ""},
        {"Surname only", dr, ""}, {"first last", dr, ""}, // format names are exact
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            composeDisplayName(QString::fromLatin1(c.format), c.parts), QString::fromLatin1(c.name))
            << c.format;
    // This is the number of distinct known formats in the table above. The empty text, Surname
    // only and the lower-case spelling are not among them and give an empty name.
    EXPECT_EQ(displayFormats().size(), 9);
}

// The custom flag picks the source of the name: 0 composes it from the parts, 1 takes displayas as
// stored, and anything else gives no name and no icon. The icon is decided apart from the name, so
// each case states both.
TEST(AddressRow, NameIconAndColourByCustomFlagAndNameParts)
{
    // The icon looks at displayas and not at the composed text. With flag 0 and an empty displayas
    // the cell shows Ann Smith beside the no-name icon, while a stored x with an empty format
    // gives the composed icon beside an empty cell.
    struct Case
    {
        const char* custom;
        const char* displayas;
        const char* first;
        const char* last;
        const char* format;
        const char* name;
        RowIcon icon;
        QColor colour;
    } cases[] = {
        // A composed name follows the saved parts even when displayas is stale.
        {"0", "Old Name", "Ann", "Smith", "First Last", "Ann Smith", RowIcon::AddressComposed,
            ListColours::First},
        {"0", "", "Ann", "Smith", "First Last", "Ann Smith", RowIcon::AddressNoName,
            ListColours::First},
        {"0", "x", "Ann", "Smith", "", "", RowIcon::AddressComposed, ListColours::First},
        {"1", "Nana", "Ann", "Smith", "First Last", "Nana", RowIcon::AddressCustom,
            ListColours::CustomName},
        {"1", "", "Ann", "Smith", "First Last", "", RowIcon::None, ListColours::First},
        // Neither first nor last name: the no-name icon in black, whatever was set before.
        {"1", "Nana", "", "", "First Last", "Nana", RowIcon::AddressNoName, ListColours::First},
        {"0", "Acme", "", "", "Company Name", "Acme", RowIcon::AddressNoName, ListColours::First},
        {"2", "Nana", "Ann", "Smith", "First Last", "", RowIcon::None, ListColours::First},
        {"", "Nana", "Ann", "", "First Last", "", RowIcon::None, ListColours::First},
    };
    for (const Case& c : cases) {
        const ListRow row = buildListRow(TableId::Addresses,
            record(TableId::Addresses,
                {{"custom", c.custom}, {"displayas", c.displayas}, {"first", c.first},
                    {"last", c.last}, {"displayformat", c.format}, {"company", "Acme"},
                    {"record", "12"}}),
            context());
        // Names the case in the output, since the three checks below would otherwise not tell
        // which row of the table failed.
        SCOPED_TRACE(std::string(c.custom) + "/" + c.displayas + "/" + c.first + "/" + c.format);
        EXPECT_EQ(row.cellText(0), QString::fromLatin1(c.name));
        EXPECT_EQ(row.icons[0], c.icon);
        EXPECT_EQ(row.foreground[0], c.colour);
    }
}

// Each phone cell is made from three columns: the private flag, the prefix and the number. The
// home number is empty here but flagged private, and still shows the private text, so the flag is
// looked at before the number.
TEST(AddressRow, PhoneTextsCellsAndColours)
{
    const ListRow row = buildListRow(TableId::Addresses,
        record(TableId::Addresses,
            {{"custom", "0"}, {"displayformat", "First Last"}, {"first", "Ann"},
                {"last", "O'Brien"}, {"company", "It's Ltd"}, {"hprivate", "1"}, {"hprefix", "02"},
                {"home", ""}, {"wprivate", "0"}, {"wprefix", "03"}, {"work", "9555 1234"},
                {"mprivate", "0"}, {"mobile", "0412 345 678"}, {"fax", "999"}, {"other", "888"},
                {"record", "7"}}),
        context());
    // Fax and other are filled in the record and yet appear in no cell. The mobile number has no
    // prefix and is shown bare.
    EXPECT_EQ(cells(row),
        QStringList(
            {"Ann O'Brien", "It's Ltd", "*(Private)*", "(03)-9555 1234", "0412 345 678", "7"}));
    EXPECT_EQ(row.record(), "7");
    EXPECT_EQ(row.foreground[1], ListColours::Second);
    for (int c = 2; c <= 4; ++c)
        EXPECT_EQ(row.foreground[c], ListColours::Other) << c;
    EXPECT_FALSE(row.foreground[5].isValid()); // the hidden record cell

    // An empty prefix adds no brackets or dash, an empty flag counts as not private, and a set
    // flag hides the prefix together with the number.
    EXPECT_EQ(phoneText("0", "", "5555"), "5555");
    EXPECT_EQ(phoneText("", "07", "5555"), "(07)-5555");
    EXPECT_EQ(phoneText("1", "07", "5555"), "*(Private)*");
}

// These four tables copy their columns into cells without computing anything, so one loop can
// check them all by the same rules for icon and colours.
TEST(Rows, CellsIconsAndColoursOfThePlainTables)
{
    // Some records also fill columns the list does not show, such as the comment of a book or the
    // price of a gadget, to prove that these stay out of the cells.
    struct Case
    {
        TableId table;
        QStringList record;
        QStringList cells;
        RowIcon icon;
    } cases[] = {
        {TableId::Books,
            record(TableId::Books,
                {{"title", "Dune"}, {"author", "Herbert"}, {"publisher", "Ace"},
                    {"comment", "a\nb"}, {"record", "3"}}),
            {"Dune", "Herbert", "Ace", "3"}, RowIcon::Book},
        {TableId::Gadgets,
            record(TableId::Gadgets,
                {{"item", "Radio"}, {"owner", "Me"}, {"category", "Audio"}, {"room", "Den"},
                    {"purchased", "01/02/2020"}, {"price", "9"}, {"record", "5"}}),
            {"Radio", "Me", "Audio", "Den", "01/02/2020", "5"}, RowIcon::Gadget},
        {TableId::Recipes,
            record(TableId::Recipes,
                {{"title", "Soup"}, {"author", "Nan"}, {"category", "Starter"}, {"record", "9"}}),
            {"Soup", "Nan", "Starter", "9"}, RowIcon::Recipe},
        // A note shows on one line: every line feed becomes a space.
        {TableId::Batteries,
            record(TableId::Batteries,
                {{"size", "AA"}, {"type", "NiMH"}, {"brand", "Eneloop"}, {"voltage", "1.2"},
                    {"rechargeable", "Yes"}, {"lifetime", "5y"}, {"note", "one\ntwo\n\nthree"},
                    {"record", "4"}}),
            {"AA", "NiMH", "Eneloop", "1.2", "Yes", "5y", "one two  three", "4"}, RowIcon::Battery},
    };
    for (const Case& c : cases) {
        const ListRow row = buildListRow(c.table, c.record, context());
        SCOPED_TRACE(c.cells.join('|').toStdString());
        EXPECT_EQ(cells(row), c.cells);
        EXPECT_EQ(row.icons[0], c.icon);
        EXPECT_EQ(row.foreground[0], ListColours::First);
        EXPECT_EQ(row.foreground[1], ListColours::Second);
        // The loop stops before the last cell, because that one holds the hidden record number and
        // is no visible column.
        for (int col = 2; col < row.cellCount - 1; ++col)
            EXPECT_EQ(row.foreground[col], ListColours::Other) << col;
        // The gadget has a price of 9, and its amount is 0 all the same: it takes no part in a
        // total.
        EXPECT_EQ(row.amount, 0);
        // The row builder and the catalogue each fix the number of list columns, and the two must
        // agree. A column added to only one of them fails here.
        EXPECT_EQ(int(tableInfo(c.table).listColumns.size()), row.cellCount);
    }
}

namespace {

// A note as the note editor stores it: RTF written from a document with two paragraphs, a
// line break, bold text and letters outside ASCII.
QString editorNote()
{
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("Charge "));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.insertText(QString::fromUtf8("before use \u2013 caf\u00e9"), bold);
    // A new block is a new paragraph, while the line separator in the next text breaks the line
    // inside its paragraph. RTF writes the two differently, and both have to end up as one space
    // in the list.
    cursor.insertBlock();
    cursor.insertText(QStringLiteral("Keep cool") + QChar(QChar::LineSeparator) + "and dry");
    return SquashNote(document);
}

// RTF with an embedded PNG picture between two words.
QString noteWithPicture()
{
    // The size of 3 by 2 is repeated in the RTF below as picw3 and pich2, so the picture group
    // agrees with its data.
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&png, "PNG"));
    // RTF holds the PNG as hex digits inside the pict group. If the group were not skipped as a
    // whole, those digits would appear in the list as text.
    return QStringLiteral(
               "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Before{\\pict\\pngblip\\picw3\\pich2 ")
        + QString::fromLatin1(png.data().toHex()) + QStringLiteral("}After\\par}");
}

} // namespace

// A note that starts as RTF is reduced to its plain text, with paragraph and line breaks as single
// spaces and no space left at the end. Other text keeps its characters apart from the line feeds.
TEST(BatteryRow, NotesShowAsOnePlainLine)
{
    // In the word processor case the hex escape e9 is read in code page 1252 and becomes é. The
    // line feeds between the control words are not part of the text, and the closing par leaves
    // nothing behind the last word.
    const struct Case
    {
        const char* what;
        QString note;
        QString shown;
    } cases[] = {
        {"editor note", editorNote(),
            QString::fromUtf8("Charge before use \u2013 caf\u00e9 Keep cool and dry")},
        {"word processor",
            QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil "
                           "Calibri;}}\r\n\\pard\\f0\\fs22 Caf\\'e9 "
                           "noir\\par\r\n\\pard Second\\line line\\par\r\n}"),
            QString::fromUtf8("Caf\u00e9 noir Second line")},
        {"picture", noteWithPicture(), QStringLiteral("BeforeAfter")},
        {"empty RTF", QStringLiteral("{\\rtf1\\ansi }"), QString()},
        // Anything that is not RTF is shown as stored, line feeds as spaces.
        {"plain", QStringLiteral("one\ntwo\n\nthree"), QStringLiteral("one two  three")},
        {"RTF later in the text", QStringLiteral("see {\\rtf1 x}"),
            QStringLiteral("see {\\rtf1 x}")},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(notePlainLine(c.note), c.shown);
        // The same text is now expected through the row builder, in cell 6, which is the note
        // column of the battery list.
        const ListRow row = buildListRow(TableId::Batteries,
            record(TableId::Batteries, {{"brand", "Varta"}, {"note", c.note}, {"record", "7"}}),
            context());
        EXPECT_EQ(row.cellText(6), c.shown);
        EXPECT_EQ(row.record(), "7");
    }
}

// The icon depends on the disk at the moment the row is built: the directory and filename columns
// are joined and the path is looked up.
TEST(DocumentRow, PresentOrMissingByTheRealFile)
{
    test::TempFolder folder;
    ASSERT_TRUE(test::writeFile(folder.file("report.pdf"), "%PDF"));
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    // The slash at the end matters, since the two columns are joined as they are. Without it the
    // path would run the folder name and report.pdf together and name no file, which is the fourth
    // case.
    const QString dir = folder.path() + '/';

    struct Case
    {
        QString directory;
        QString filename;
        RowIcon icon;
    } cases[] = {
        {dir, "report.pdf", RowIcon::DocumentPresent},
        {dir, "sub", RowIcon::DocumentPresent}, // a directory counts as present
        {dir, "gone.pdf", RowIcon::DocumentMissing},
        {folder.path(), "report.pdf",
            RowIcon::DocumentMissing}, // joined as stored, no separator added
        {"", "", RowIcon::DocumentMissing},
    };
    for (const Case& c : cases) {
        const ListRow row = buildListRow(TableId::Documents,
            record(TableId::Documents,
                {{"title", "Report"}, {"added", "01/01/2024"}, {"owner", "Kim"},
                    {"directory", c.directory}, {"filename", c.filename}, {"record", "8"}}),
            context());
        EXPECT_EQ(row.icons[0], c.icon) << c.filename.toStdString();
        // The texts are the same whether the file exists or not, and neither the directory nor the
        // filename is shown.
        EXPECT_EQ(cells(row), QStringList({"Report", "01/01/2024", "Kim", "8"}));
    }
}

// The price is not stored but added up from cost, delivery and tax, each read by its leading
// number. So 10, 2.5 and 1 give 13.5, and abc, 12kg and an empty tax give 0 + 12 + 0 = 12.
TEST(InventoryRow, PriceSumCurrencyAmountAndActiveIcon)
{
    // Only the exact text No gives the inactive icon. An empty value and the lower-case no both
    // count as active.
    struct Case
    {
        const char* cost;
        const char* delivery;
        const char* tax;
        const char* active;
        const char* price;
        double amount;
        RowIcon icon;
    } cases[] = {
        {"10", "2.5", "1", "Yes", "$13.50", 13.5, RowIcon::Inventory},
        {"", "", "", "Yes", "", 0, RowIcon::Inventory},
        {"abc", "12kg", "", "No", "$12.00", 12, RowIcon::InventoryInactive},
        {"5", "-5", "", "", "", 0, RowIcon::Inventory}, // exactly 0 shows nothing
        {"1234.567", "", "", "no", "$1,234.57", 1234.567, RowIcon::Inventory},
    };
    for (const Case& c : cases) {
        const ListRow row = buildListRow(TableId::Inventory,
            record(TableId::Inventory,
                {{"itemname", "Desk"}, {"boughton", "02/03/2021"}, {"supplier", "Ikea"},
                    {"cost", c.cost}, {"delivery", c.delivery}, {"tax", c.tax},
                    {"active", c.active}, {"record", "21"}}),
            context());
        SCOPED_TRACE(c.cost);
        EXPECT_EQ(cells(row), QStringList({"Desk", "02/03/2021", "Ikea", c.price, "21"}));
        // The amount keeps the full value for the total, while the cell is rounded to cents:
        // 1234.567 stays as it is although $1,234.57 is shown.
        EXPECT_DOUBLE_EQ(row.amount, c.amount);
        EXPECT_EQ(row.icons[0], c.icon);
        EXPECT_EQ(row.foreground[3], ListColours::Other);
    }
}

// Two columns play two parts here: the price fills the cell and the total becomes the amount. They
// differ in the record, 3.5 against 7.00, so a mix-up of the two would be seen.
TEST(ShoppingRow, PriceCellTotalAmountAndColumnColours)
{
    const ListRow row = buildListRow(TableId::Shopping,
        record(TableId::Shopping,
            {{"item", "Milk"}, {"category", "Dairy"}, {"brand", "Farm"}, {"boughtfrom", "Shop"},
                {"boughton", "03/04/2024"}, {"price", "3.5"}, {"total", "7.00"}, {"record", "2"}}),
        context());
    EXPECT_EQ(
        cells(row), QStringList({"Milk", "Dairy", "Farm", "Shop", "03/04/2024", "$3.50", "2"}));
    EXPECT_DOUBLE_EQ(row.amount, 7.0);
    EXPECT_EQ(row.icons[0], RowIcon::Shopping);
    const QColor expected[] = {ListColours::First, ListColours::Second, ListColours::Other,
        ListColours::Other, ListColours::ShoppingDate, ListColours::ShoppingPrice};
    // Only the six visible cells are compared. The date and the price have colours of their own in
    // this list.
    for (int c = 0; c < 6; ++c)
        EXPECT_EQ(row.foreground[c], expected[c]) << c;

    // A missing price leaves the cell empty and does not show $0.00, and the missing total adds 0.
    const ListRow empty = buildListRow(TableId::Shopping,
        record(TableId::Shopping, {{"item", "Bread"}, {"record", "3"}}), context());
    EXPECT_EQ(empty.cellText(5), "");
    EXPECT_EQ(empty.amount, 0);
}

// The clock is chosen in order: a valid return date wins over everything, then a missing due date
// gives the no-date clock unless a date is present, and a due date is compared with today by day.
// The texts are day first, so 16/05/2024 is one day overdue.
TEST(LendingRow, DueDateClockRelativeToTodayDate)
{
    // Today is 17/05/2024.
    struct Case
    {
        const char* due;
        const char* returned;
        RowIcon clock;
    } cases[] = {
        {"", "", RowIcon::ClockNoDate},
        {"", "01/05/2024", RowIcon::ClockNoDate},
        {"16/05/2024", "", RowIcon::ClockOverdue},
        {"18/05/2024", "", RowIcon::ClockNotDue},
        {"17/05/2024", "", RowIcon::ClockDueToday},
        {"01/01/2024", "20/05/2024", RowIcon::ClockReturned}, // returned after its due date
        {"30/12/2024", "01/02/2024", RowIcon::ClockReturned},
        {"16/05/2024", "01/01/1970", RowIcon::ClockOverdue}, // reads as no return date
        {"17/05/2025", "", RowIcon::ClockNotDue},
    };
    for (const Case& c : cases) {
        const ListRow row = buildListRow(TableId::Lending,
            record(TableId::Lending,
                {{"itemname", "Dune"}, {"borrower", "Ann Smith"}, {"duedate", c.due},
                    {"borrowedon", "01/05/2024"}, {"returnedon", c.returned}, {"itemtype", "books"},
                    {"record", "6"}}),
            context());
        SCOPED_TRACE(std::string(c.due) + " / " + c.returned);
        // The clock belongs to the due date column, cell 2, while the icon of the list itself is
        // in cell 0.
        EXPECT_EQ(row.icons[2], c.clock);
        EXPECT_EQ(row.icons[0], RowIcon::Lending);
        // The dates are shown as stored. Even 01/01/1970, which the clock treats as not returned,
        // still appears in its cell.
        EXPECT_EQ(cells(row),
            QStringList({"Dune", "Ann Smith", c.due, "01/05/2024", c.returned, "books", "6"}));
        for (int col = 2; col <= 5; ++col)
            EXPECT_EQ(row.foreground[col], ListColours::Other);
    }
}

// The summary is built from the cells of the row and not from the record. An empty cell drops its
// label and its comma too, so a row with no cell to show gives an empty text.
TEST(ListStatus, SummaryOfTheHighlightedRow)
{
    // Each table has its own choice of cells. A battery leaves out its size although that is the
    // first cell, and a gadget shows only its item.
    struct Case
    {
        TableId table;
        QStringList cells;
        const char* text;
    } cases[] = {
        {TableId::Addresses, {"Ann Smith", "", "5555", "", "", "1"},
            "Name: Ann Smith, Phone: 5555"},
        {TableId::Addresses, {"", "", "", "", "", "1"}, ""},
        {TableId::Batteries, {"AA", "NiMH", "Eneloop", "1.2", "", "", "", "4"},
            "Type: NiMH, Brand: Eneloop, Volts: 1.2"},
        {TableId::Books, {"Dune", "Herbert", "Ace", "3"},
            "Title: Dune, Author: Herbert, Publisher: Ace"},
        {TableId::Books, {"Dune", "Herbert", "", "3"}, "Title: Dune, Author: Herbert"},
        {TableId::Documents, {"Report", "01/01/2024", "Kim", "8"},
            "Title: Report, Added: 01/01/2024, Author: Kim"},
        {TableId::Gadgets, {"Radio", "Me", "Audio", "Den", "x", "5"}, "Item: Radio"},
        {TableId::Inventory, {"Desk", "", "Ikea", "$1.00", "2"}, "Item: Desk, From: Ikea"},
        {TableId::Lending, {"Dune", "Ann", "17/05/2024", "", "", "books", "6"},
            "Item: Dune, Borrower: Ann, Due on: 17/05/2024"},
        {TableId::Recipes, {"Soup", "Nan", "Starter", "9"},
            "Item: Soup, Author: Nan, Category: Starter"},
        {TableId::Shopping, {"", "Dairy", "Farm", "", "", "", "2"}, "Category: Dairy, Brand: Farm"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetStatusBarString(c.table, c.cells), QString::fromLatin1(c.text))
            << int(c.table);
}

// The text of a message is completed according to its kind. The count says Item for 0 and 1 and
// Items from 2 on, and it is not grouped, so 100000 has no separator.
TEST(ListStatus, FieldTextsOfTheFiveKinds)
{
    EXPECT_EQ(statusFieldText(StatusKind::Count, "0"), "0 Item");
    EXPECT_EQ(statusFieldText(StatusKind::Count, "1"), "1 Item");
    EXPECT_EQ(statusFieldText(StatusKind::Count, "2"), "2 Items");
    EXPECT_EQ(statusFieldText(StatusKind::Count, "100000"), "100000 Items");
    EXPECT_EQ(statusFieldText(StatusKind::Info, ""), "Information: ");
    EXPECT_EQ(
        statusFieldText(StatusKind::Error, "no such table: books"), "Error: no such table: books");
    EXPECT_EQ(statusFieldText(StatusKind::Total, "$14"), "Total $14");
    // Clearing the total ignores the text it is given and always leaves the field empty.
    EXPECT_EQ(statusFieldText(StatusKind::ClearTotal, "x"), "");
    // Five kinds share three fields: information and errors use the first, setting and clearing
    // the total the second, and the count the third.
    EXPECT_EQ(statusField(StatusKind::Info), 0);
    EXPECT_EQ(statusField(StatusKind::Error), 0);
    EXPECT_EQ(statusField(StatusKind::Total), 1);
    EXPECT_EQ(statusField(StatusKind::ClearTotal), 1);
    EXPECT_EQ(statusField(StatusKind::Count), 2);
}

// This turns the result of loading a list into a row to highlight and a series of status messages.
// The order of the messages is checked too: information, count, then the total.
TEST(ListStatus, DisplayDataCommonHighlightsTheLastRowAndCountsAndTotals)
{
    // With no rows there is nothing to highlight, so the row is -1, and neither a summary nor a
    // total is sent, only the count.
    const ListUpdate empty = DisplayDataCommon(tableInfo(TableId::Books), 0, {}, 0, Australia);
    EXPECT_EQ(empty.highlightRow, -1);
    ASSERT_EQ(empty.messages.size(), 1u);
    EXPECT_EQ(empty.messages[0].kind, StatusKind::Count);
    EXPECT_EQ(empty.messages[0].text, "0");

    const ListUpdate books = DisplayDataCommon(
        tableInfo(TableId::Books), 3, {"Dune", "Herbert", "Ace", "3"}, 0, Australia);
    // Rows count from 0, so the last of three is row 2, and the list is scrolled to the same row.
    EXPECT_EQ(books.highlightRow, 2);
    EXPECT_EQ(books.scrollToRow, 2);
    ASSERT_EQ(books.messages.size(), 2u);
    EXPECT_EQ(books.messages[0].kind, StatusKind::Info);
    EXPECT_EQ(books.messages[0].text, "Title: Dune, Author: Herbert, Publisher: Ace");
    EXPECT_EQ(books.messages[1].text, "3");

    // The total is shown to the cent, never rounded to a whole amount.
    const ListUpdate shopping = DisplayDataCommon(
        tableInfo(TableId::Shopping), 2, {"Milk", "", "", "", "", "", "2"}, 13.5, Australia);
    // Shopping has a third message because it carries amounts. The book list above ended after
    // two.
    ASSERT_EQ(shopping.messages.size(), 3u);
    EXPECT_EQ(shopping.messages[2].kind, StatusKind::Total);
    EXPECT_EQ(shopping.messages[2].text, "$13.50");
    EXPECT_EQ(totalMessage(1234.4, Australia).text, "$1,234.40");
    // Neither 12.55 nor 25.15 has an exact binary form, so their sum may be slightly off 37.70.
    // Rounding to cents hides that, and below 0.006 rounds up to $0.01.
    EXPECT_EQ(totalMessage(12.55 + 25.15, Australia).text, "$37.70");
    EXPECT_EQ(totalMessage(0.005 + 0.001, Australia).text, "$0.01");
    EXPECT_EQ(totalMessage(0, Australia).text, "$0.00");
}

// Reads as much of the start of the text as forms a number and ignores the rest, giving 0 when
// there is none. A typed amount therefore never raises an error.
TEST(RecordView, LeadingNumberOfTypedAmounts)
{
    // A dollar sign in front means there is no number at the start, so the value is 0. A comma
    // ends the number, so 1,5 gives 1, and an e without digits after it is not taken as an
    // exponent, so 1e gives 1.
    struct Case
    {
        const char* text;
        double value;
    } cases[] = {{"", 0}, {"12", 12}, {"2.5", 2.5}, {"12kg", 12}, {"$3", 0}, {" 7", 7},
        {"-1.5", -1.5}, {"+4", 4}, {".5", 0.5}, {"1e3", 1000}, {"1e", 1}, {"abc", 0}, {"1,5", 1}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(leadingNumber(QStringView(QString::fromLatin1(c.text))), c.value)
            << c.text;
        // The function exists for UTF-16 text and for bytes, and the two must agree on every case.
        EXPECT_DOUBLE_EQ(leadingNumber(QByteArrayView(c.text)), c.value) << c.text;
    }
}

// The cells lie in a table of fixed size, so the row can be filled exactly to MaxListCells and not
// beyond.
TEST(ListRow, HoldsAtMostMaxListCellsAndStopsAtOneMore)
{
    ListRow row;
    for (int c = 0; c < MaxListCells; ++c)
        row.addCell(QString::number(c));
    EXPECT_EQ(row.cellCount, MaxListCells);
    // The record number is taken from the last cell added, so a row builder has to add it after
    // all the others.
    EXPECT_EQ(row.record(), QString::number(MaxListCells - 1));
    // One cell too many would write past the cell table; it stops the program instead.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The statement runs in a child process, so the row in this process is not changed. The style
    // set above starts that child anew and repeats the test up to this point, which does not
    // depend on the state of other threads.
    EXPECT_DEATH(row.addCell(u"one too many"), "a row builder wrote more than");
}
