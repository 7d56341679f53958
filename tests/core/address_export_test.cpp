// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/addresses/AddressExport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/forms/RecordSql.h"
#include "core/prefs/IniFile.h"

#include <QBuffer>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// An address with the first name, last name, e-mail and notes set.
QStringList address(
    const QString& first, const QString& last, const QString& email, const QString& notes = {})
{
    // The list spans the whole table, with cells placed by column name, so the field numbers used
    // in the tests index it directly; columns not set here stay empty.
    const TableInfo& table = tableInfo(TableId::Addresses);
    QStringList values(table.columns.size());
    values[table.columnIndex("first")] = first;
    values[table.columnIndex("last")] = last;
    values[table.columnIndex("email")] = email;
    values[table.columnIndex("notes")] = notes;
    return values;
}

IniDocument ini(const QByteArray& text)
{
    IniDocument document;
    document.setText(text);
    return document;
}

} // namespace

// Field numbers index the address columns, and a number outside them (-1, -7, 59) stands for a
// column without a field. Such a column is written with nothing between the commas, but in last
// place it comes out as a pair of quotes, as the second case shows. An empty field list gives no
// line at all, not even a line end.
TEST(ExportLine, QuotesEachFieldAndWritesEmptyColumnsBare)
{
    const QStringList john = address("John", "O'Neil", "john@example.com");
    const struct
    {
        QList<int> fields;
        QByteArray line;
    } cases[] = {
        {{1, 3, -1, 29}, "\"John\",\"O'Neil\",,\"john@example.com\"\r\n"},
        {{1, -1}, "\"John\",\"\"\r\n"},
        {{-1, -1, 1}, ",,\"John\"\r\n"},
        {{1, 59, -7, 3}, "\"John\",,,\"O'Neil\"\r\n"},
        {{3}, "\"O'Neil\"\r\n"},
        {{}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportLine(john, c.fields), c.line) << c.line.toStdString();

    // A quote inside a field is doubled, so Say "Hi" ends in three quotes: two for the inner one
    // and one that closes the field. The ë becomes the two UTF-8 bytes C3 AB.
    EXPECT_EQ(exportLine(address("Say \"Hi\"", "Zoë", ""), {1, 3}),
        QByteArray("\"Say \"\"Hi\"\"\",\"Zo\xC3\xAB\"\r\n"));
}

TEST(ExportFilterFile, KeysInFileOrderWithRepeatsAndBadNumbersAsEmpty)
{
    const IniDocument filters
        = ini("; comment\r\n[Phone]\r\nName = 1\r\nSurname=3\r\nBlank = -1\r\n"
              "Name = 29\r\n[Odd]\r\nA = x\r\nB = 59\r\nC = 58\r\n[Empty]\r\n");
    EXPECT_EQ(exportFilterNames(filters), QStringList({"Phone", "Odd", "Empty"}));

    // The section is written [Phone] and asked for as "phone": the lookup ignores case. The list
    // below then checks that the second Name key is kept as a column of its own instead of
    // replacing the first.
    const std::optional<ExportFilter> phone = readExportFilter(filters, "phone");
    ASSERT_TRUE(phone);
    QStringList shown;
    for (const ExportColumn& column : phone->columns)
        shown << column.external + "=" + QString::number(column.field);
    EXPECT_EQ(shown, QStringList({"Name=1", "Surname=3", "Blank=-1", "Name=29"}));

    const std::optional<ExportFilter> odd = readExportFilter(filters, "Odd");
    ASSERT_TRUE(odd);
    ASSERT_EQ(odd->columns.size(), 3);
    // A value that is not a number gives field -1 but keeps its text in `value`, so the two can be
    // told apart later. 59 is one past the last column and also becomes -1, while 58, the last
    // one, is accepted.
    EXPECT_EQ(odd->columns[0].field, -1);
    EXPECT_EQ(odd->columns[0].value, "x");
    EXPECT_EQ(odd->columns[1].field, -1);
    EXPECT_EQ(odd->columns[2].field, 58);

    // A section without keys is still a filter, with no columns; only a missing section or an
    // empty name gives no filter.
    ASSERT_TRUE(readExportFilter(filters, "Empty"));
    EXPECT_TRUE(readExportFilter(filters, "Empty")->columns.isEmpty());
    EXPECT_FALSE(readExportFilter(filters, "Missing"));
    EXPECT_FALSE(readExportFilter(filters, ""));
}

TEST(ExportFilterFile, InternalNamesFollowTheAddressColumns)
{
    EXPECT_EQ(internalFieldName(0), "Title");
    EXPECT_EQ(internalFieldName(14), "Pivate Flag");
    EXPECT_EQ(internalFieldName(29), "Email Address");
    EXPECT_EQ(internalFieldName(58), "Record Number");
    EXPECT_EQ(internalFieldName(-1), "");
    EXPECT_EQ(internalFieldName(59), "");
    const TableInfo& table = tableInfo(TableId::Addresses);
    // Filter files store plain column numbers, so a column inserted or moved in the table would
    // silently point them at other data. The size and the two positions checked here make such a
    // change fail the test.
    EXPECT_EQ(table.columns.size(), LastExportField + 1);
    EXPECT_EQ(table.columnIndex("hprivate"), 14);
    EXPECT_EQ(table.columnIndex("displayformat"), 54);
}

TEST(ExportFilterFile, OutputFileNamesStayInTheirFolder)
{
    // Slashes and backslashes become underscores, so a filter name cannot lead into another
    // folder. Outer spaces are trimmed first, which is why " . " counts as a lone dot and, like
    // "..", gives no file name.
    const struct
    {
        const char* filter;
        const char* file;
    } cases[] = {
        {"Phone", "Phone.Csv"},
        {"../../etc/passwd", ".._.._etc_passwd.Csv"},
        {"a\\b", "a_b.Csv"},
        {" Palm ", "Palm.Csv"},
        {"", ""},
        {"..", ""},
        {" . ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(exportFileName(QString::fromUtf8(c.filter)), QString::fromUtf8(c.file))
            << c.filter;
}

TEST(ExportFilterFile, ShippedFiltersAreValidAndMatchTheirTargetsLayout)
{
    const IniDocument filters = ini(defaultExportFilters());
    const QStringList names = exportFilterNames(filters);
    // Keeps the loop below from passing just because no filters were read.
    ASSERT_GE(names.size(), 3);
    for (const QString& name : names) {
        const std::optional<ExportFilter> filter = readExportFilter(filters, name);
        ASSERT_TRUE(filter);
        EXPECT_FALSE(filter->columns.isEmpty()) << name.toStdString();
        // A bad number is read as -1 with its text kept, so comparing the number with the text
        // catches it; a column meant to be blank says -1 in both and passes.
        for (const ExportColumn& column : filter->columns)
            EXPECT_EQ(QString::number(column.field), column.value) << column.external.toStdString();
    }

    const QString sample = corporaPath("contacts/csv-thunderbird/basic_csv_addressbook.csv");
    // Skipping only here lets the checks above run even where the samples are absent.
    if (sample.isEmpty() || !QFile::exists(sample))
        GTEST_SKIP() << "the address book samples are not there";
    const QByteArray header = readFile(sample).split('\n').first().trimmed();
    const std::optional<ExportFilter> thunderbird = readExportFilter(filters, "Thunderbird");
    ASSERT_TRUE(thunderbird);
    QStringList keys;
    for (const ExportColumn& column : thunderbird->columns)
        keys << column.external;
    // Compares names and order at once, since the keys come in file order.
    EXPECT_EQ(keys.join(','), QString::fromUtf8(header));
}

TEST(ExportAddresses, WritesEveryAddressInTableOrder)
{
    TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("test.yvn")).ok);
    const TableInfo& table = tableInfo(TableId::Addresses);
    for (const QStringList& values : {address("Ann", "Lee", "ann@example.com", "two\r\nlines"),
             address("Bob", "Say \"Hi\"", "")}) {
        RecordValues record = emptyRecord(table);
        // Stops before the last column, the record number (field 58), which the test leaves unset;
        // the "1" and "2" in the expected output come from the database.
        for (int i = 0; i + 1 < values.size(); ++i)
            record[i] = values[i];
        ASSERT_TRUE(insertRecord(db, table, record).ok);
    }

    QBuffer out;
    out.open(QIODevice::WriteOnly);
    // Field 52 is the notes: a line break stays as it is inside the quotes, and Bob's empty notes
    // are written as a pair of quotes, unlike the column without a field (-1), which stays bare.
    const ExportResult result = exportAddresses(db, {1, 3, -1, 52, 58}, out);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.addresses, 2);
    EXPECT_EQ(out.data(),
        QByteArray("\"Ann\",\"Lee\",,\"two\r\nlines\",\"1\"\r\n"
                   "\"Bob\",\"Say \"\"Hi\"\"\",,\"\",\"2\"\r\n"));

    // Without its table the export has to fail, and the error must name the table.
    ASSERT_TRUE(db.exec("DROP TABLE addresses"));
    QBuffer none;
    none.open(QIODevice::WriteOnly);
    const ExportResult failed = exportAddresses(db, {1}, none);
    EXPECT_FALSE(failed.ok);
    EXPECT_TRUE(failed.error.contains("addresses")) << failed.error.toStdString();
}
