// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/DoubleQuoted.h"
#include "core/db/Schema.h"
#include "core/dumps/DumpWalk.h"
#include "core/dumps/TableDump.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::readFile;

namespace {

// The name as SQLite stores it. In SQL text it needs quotes around it and its own quotes doubled,
// as in the CREATE TABLE of buildFixture().
const QString OddTable = QStringLiteral("my \"odd\" table");

// A small database with an ordinary table, an empty one, one of awkward values and one
// whose name needs quoting. AUTOINCREMENT brings sqlite_sequence along.
void buildFixture(Database& db, const QString& file)
{
    // Opened without OpenSystemDatabase(), so the program's own tables are not created and the
    // lists below hold the fixture's tables alone. An assertion that fails in here leaves this
    // function but does not stop the calling test.
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral(
        "CREATE TABLE plain(name TEXT, qty TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO plain(name, qty) VALUES('Apple', '3')")));
    // A NULL, to see that its place in the dumped row is kept.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO plain(name, qty) VALUES('Pear', NULL)")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE empty_one(a TEXT, b TEXT)")));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE awkward(note TEXT, other TEXT)")));
    const QString insert = QStringLiteral("INSERT INTO awkward VALUES(?, ?)");
    // The first value holds the separator of the text dump, the second a CR LF like the one that
    // ends its rows.
    ASSERT_TRUE(db.exec(insert, {"a|b", "line1\r\nline2"}));
    ASSERT_TRUE(db.exec(insert, {"it's \"quoted\" ''twice''", QString::fromUtf8("Grüße – 日本")}));
    ASSERT_TRUE(db.exec(insert, {"<tag> & 'x'", "tab\there"}));
    // Besides the table name, both column names are invalid as XML elements: one has a space, the
    // other starts with a digit.
    ASSERT_TRUE(db.exec(
        QStringLiteral("CREATE TABLE \"my \"\"odd\"\" table\"(\"col one\" TEXT, \"2nd\" TEXT)")));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO \"my \"\"odd\"\" table\" VALUES('x', 'y')")));
}

// The bytes a table's dump file must hold: the files of tests/data/dumps, but for the table
// with double quotes in its name, whose expected dumps are kept here so that no file name
// in the repository holds a double quote.
QByteArray expectedDump(const QString& fileName)
{
    // Text dumps start with the column names, separate values with "|" and end lines with CR LF.
    // The XML below ends its lines with LF.
    if (fileName == OddTable + QLatin1String("_Export.Csv"))
        return "col one|2nd\r\nx|y\r\n";
    if (fileName == OddTable + QLatin1String("_Export.XML"))
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<Quorvex>\n"
               "    <my__odd__table>\n"
               "        <col_one>x</col_one>\n"
               "        <_2nd>y</_2nd>\n"
               "    </my__odd__table>\n"
               "</Quorvex>\n";
    return readFile(test::testDataPath(QLatin1String("dumps/") + fileName));
}

// Keeps the order of the tables, which is the order in which the walk reports them.
QList<DumpEntry> allChecked(const QStringList& tables)
{
    QList<DumpEntry> entries;
    for (const QString& t : tables)
        entries.append({t, true});
    return entries;
}

// Records what a walk reports, so that a test can compare all its messages in order.
struct Walk
{
    QList<StatusMessage> messages;
    DumpReport report()
    {
        // The function returned holds a pointer to this Walk, so the Walk must outlive the dump
        // and stay where it is.
        return [this](const StatusMessage& m) { messages.append(m); };
    }
    // A message becomes its kind as a number and its text. In the tests below 1 goes with progress
    // and 2 with failure, as in "1 Currently processing plain".
    QStringList texts() const
    {
        QStringList out;
        for (const StatusMessage& m : messages)
            out << QString::number(int(m.kind)) + QLatin1Char(' ') + m.text;
        return out;
    }
};

// The rows of one table as the XML dump gives them back through a reader.
QList<QStringList> readXmlRows(const QByteArray& xml, const QString& rowName, QStringList* columns)
{
    QList<QStringList> rows;
    QXmlStreamReader reader(xml);
    EXPECT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.name(), QStringLiteral("Quorvex"));
    // A row is one child of the root and a column one child of the row. readNextStartElement()
    // returns false at the end of the enclosing element, which ends the inner loop for a row and
    // this one for the table.
    while (reader.readNextStartElement()) {
        EXPECT_EQ(reader.name(), rowName);
        QStringList row;
        QStringList names;
        while (reader.readNextStartElement()) {
            names << reader.name().toString();
            // Reads on past the column's end tag, so that the next call finds the next column and
            // not something inside this one.
            row << reader.readElementText();
        }
        // Overwritten for every row, so the caller gets the names of the last one. Without rows
        // the list is left as it was.
        if (columns)
            *columns = names;
        rows.append(row);
    }
    // Checked after the loops because broken XML also makes them stop, and would otherwise look
    // like a short table.
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return rows;
}

} // namespace

TEST(TableDump, IdentifiersAreQuotedWithInnerQuotesDoubled)
{
    EXPECT_EQ(doubleQuoted(QStringLiteral("books")), QStringLiteral("\"books\""));
    EXPECT_EQ(dumpQuery(OddTable), QStringLiteral("SELECT * FROM \"my \"\"odd\"\" table\""));
    // SQL inside a name stays part of the quoted identifier. A single quote has no meaning there
    // and is not doubled.
    EXPECT_EQ(dumpQuery(QStringLiteral("x'; DROP TABLE y; --")),
        QStringLiteral("SELECT * FROM \"x'; DROP TABLE y; --\""));
}

TEST(TableDump, ListsEveryTableButSqliteSequenceInNameOrder)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    // The fixture does have a sqlite_sequence table, because of AUTOINCREMENT in "plain", so its
    // absence here is the filter at work.
    EXPECT_EQ(ListDumpTables(db), QStringList({"awkward", "empty_one", OddTable, "plain"}));

    Database fresh;
    ASSERT_TRUE(OpenSystemDatabase(fresh, dir.file(QStringLiteral("new.yvn"))).ok);
    EXPECT_EQ(ListDumpTables(fresh),
        QStringList({"addresses", "batteries", "books", "documents", "emails", "gadgets",
            "inventory", "lending", "recipes", "shopping"}));
    // A database that was never opened gives an empty list.
    EXPECT_TRUE(ListDumpTables(Database()).isEmpty());
}

TEST(TableDump, XmlNamesAreKeptWhenValidAndMadeValidOtherwise)
{
    // An invalid character becomes one "_", so a space followed by a quote gives two. A character
    // valid later but not at the start gets "_" put before it: "-x" becomes "_-x". In "<x>" the
    // replaced "<" is already a valid start, so nothing is added. The colon is replaced too, as it
    // would read as a namespace prefix.
    const std::pair<QString, QString> cases[] = {{"books", "books"}, {"col one", "col_one"},
        {"2nd", "_2nd"}, {"my \"odd\" table", "my__odd__table"}, {"", "_"}, {"a:b", "a_b"},
        {"-x", "_-x"}, {QString::fromUtf8("Grüße"), QString::fromUtf8("Grüße")}, {"<x>", "_x_"}};
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(xmlElementName(name), expected) << name.toStdString();
}

TEST(DumpWalk, FilesMatchTheExpectedBytesAndEmptyTablesGiveNoXml)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    const QString out = dir.path() + QLatin1Char('/');
    const QList<DumpEntry> entries = allChecked(ListDumpTables(db));

    Walk text;
    // Both walks succeed although one table has no rows: an empty table is no failure.
    EXPECT_TRUE(DumpDatabaseToText(db, entries, out, text.report()));
    Walk xml;
    EXPECT_TRUE(DumpDatabaseToXML(db, entries, out, xml.report()));

    for (const QString& table : {QStringLiteral("plain"), QStringLiteral("empty_one"),
             QStringLiteral("awkward"), OddTable}) {
        const QString csv = table + QLatin1String("_Export.Csv");
        EXPECT_EQ(QString::fromUtf8(readFile(out + csv)), QString::fromUtf8(expectedDump(csv)))
            << csv.toStdString();
        const QString xmlName = table + QLatin1String("_Export.XML");
        // The text dump of this table, compared above, still holds its header line. In XML the
        // names appear only around values, so without rows there is no file.
        if (table == QLatin1String("empty_one")) {
            EXPECT_FALSE(QFile::exists(out + xmlName));
            continue;
        }
        EXPECT_EQ(
            QString::fromUtf8(readFile(out + xmlName)), QString::fromUtf8(expectedDump(xmlName)))
            << xmlName.toStdString();
    }

    // One message for each table in list order, then the closing one. The empty table gets no
    // message of its own even where no file is written. The walks differ in the closing text
    // alone.
    const QStringList expectedText = {"1 Currently processing awkward",
        "1 Currently processing empty_one", "1 Currently processing " + OddTable,
        "1 Currently processing plain", "1 Finished dumping seelcted tables"};
    EXPECT_EQ(text.texts(), expectedText);
    QStringList expectedXml = expectedText;
    expectedXml.last() = QStringLiteral("1 Finished dumping selected tables");
    EXPECT_EQ(xml.texts(), expectedXml);
}

TEST(DumpWalk, XmlReadsBackAsTheTable)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    // Characters XML cannot carry must still leave a document every reader accepts.
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO awkward VALUES(?, ?)"),
        {QString::fromUtf8("bell\x07 and \xEF\xBF\xBF"),
            QString::fromUtf8("emoji \xF0\x9F\x98\x80")}));
    const QString out = dir.path() + QLatin1Char('/');
    Walk walk;
    // Dumps one table without the walk around it, so the file name has to be made by the caller.
    ASSERT_TRUE(ProcessTableToXML(db, QStringLiteral("awkward"),
        DumpFileName(out, QStringLiteral("awkward"), DumpFormat::Xml), walk.report()));

    QStringList columns;
    const QList<QStringList> rows = readXmlRows(
        readFile(out + QLatin1String("awkward_Export.XML")), QStringLiteral("awkward"), &columns);
    EXPECT_EQ(columns, QStringList({"note", "other"}));
    QList<QStringList> expected;
    Statement all = db.prepare(QStringLiteral("SELECT * FROM awkward"));
    // The rows as the database gives them, read by the same SELECT * the dump uses, so both lists
    // are in the same order.
    while (all.next())
        expected.append(all.row());
    // Fatal, because the rows are indexed below.
    ASSERT_EQ(rows.size(), expected.size());
    // The first three rows come back unchanged, including the CR LF in the first. An XML reader
    // turns a plain CR LF into LF, so this holds only if the dump writes the CR as a character
    // reference.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(rows[i], expected[i]) << i;
    // The unrepresentable characters are replaced, nothing else changes.
    EXPECT_EQ(rows[3],
        QStringList({QString::fromUtf8("bell\xEF\xBF\xBD and \xEF\xBF\xBD"),
            QString::fromUtf8("emoji \xF0\x9F\x98\x80")}));
}

TEST(DumpWalk, UncheckedTablesAreSkippedWithTheirMessage)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    const QString out = dir.path() + QLatin1Char('/');
    QList<DumpEntry> entries = allChecked(ListDumpTables(db));
    for (DumpEntry& e : entries)
        e.checked = false;
    // The entries are in name order: awkward, empty_one, the odd table, plain.
    entries[3].checked = true; // plain

    Walk walk;
    EXPECT_TRUE(DumpDatabaseToText(db, entries, out, walk.report()));
    // A skipped table is reported as progress, kind 1, and the walk still returns true.
    EXPECT_EQ(walk.texts(),
        QStringList({"1 awkward not selected", "1 empty_one not selected",
            "1 " + OddTable + " not selected", "1 Currently processing plain",
            "1 Finished dumping seelcted tables"}));
    EXPECT_TRUE(QFile::exists(out + QLatin1String("plain_Export.Csv")));
    EXPECT_FALSE(QFile::exists(out + QLatin1String("awkward_Export.Csv")));
}

TEST(DumpWalk, FailuresAreReportedAndTheWalkGoesOn)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));

    // No tables at all.
    Walk none;
    // With nothing to walk there is one message of kind 2, no closing message, and the result is
    // false.
    EXPECT_FALSE(DumpDatabaseToText(db, {}, dir.path() + QLatin1Char('/'), none.report()));
    EXPECT_EQ(none.texts(), QStringList({"2 No tables inside this database to process"}));
    Walk noneXml;
    EXPECT_FALSE(DumpDatabaseToXML(db, {}, dir.path() + QLatin1Char('/'), noneXml.report()));
    EXPECT_EQ(noneXml.texts(), QStringList({"2 No tables inside this database to process"}));

    // A table that cannot be read (gone since the list was made), then a good one. The
    // vanished table's file from an earlier dump stays as it was.
    const QList<DumpEntry> entries = {{"vanished", true}, {"plain", true}};
    for (DumpFormat format : {DumpFormat::Text, DumpFormat::Xml}) {
        Walk walk;
        const QString out = dir.path() + QLatin1Char('/');
        const QString earlier = DumpFileName(out, QStringLiteral("vanished"), format);
        {
            // The inner block closes the file before the walk starts, so its bytes are on disk and
            // no handle is open on it.
            QFile file(earlier);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("the earlier dump");
        }
        const bool ok = format == DumpFormat::Text
            ? DumpDatabaseToText(db, entries, out, walk.report())
            : DumpDatabaseToXML(db, entries, out, walk.report());
        // One failed table makes the whole result false, even though "plain" was dumped after it.
        EXPECT_FALSE(ok);
        // Compared up to the table after the failure, because the closing text depends on the
        // format.
        EXPECT_EQ(walk.texts().mid(0, 3),
            QStringList({"1 Currently processing vanished",
                "2 The database query has failed to retrieve any data",
                "1 Currently processing plain"}));
        EXPECT_TRUE(QFile::exists(DumpFileName(out, QStringLiteral("plain"), format)));
        EXPECT_EQ(readFile(earlier), QByteArray("the earlier dump"));
    }

    // An output folder that cannot be written (below a plain file: even root cannot).
    const QString locked = dir.file(QStringLiteral("plain-file/sub"));
    {
        // A file stands where the path needs a folder, so creating anything below it fails for
        // every user. Taking permissions away would not stop root.
        QFile blocker(dir.file(QStringLiteral("plain-file")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    for (DumpFormat format : {DumpFormat::Text, DumpFormat::Xml}) {
        Walk walk;
        const QList<DumpEntry> two = {{"awkward", true}, {"plain", true}};
        const QString out = locked + QLatin1Char('/');
        const bool ok = format == DumpFormat::Text ? DumpDatabaseToText(db, two, out, walk.report())
                                                   : DumpDatabaseToXML(db, two, out, walk.report());
        EXPECT_FALSE(ok);
        // The message names the file and the system's reason.
        auto failure = [&](const char* table) {
            // The part of the message that is known beforehand. The system's reason follows it,
            // and its wording is left open.
            return "2 Could not create the output disk file "
                + DumpFileName(out, QLatin1String(table), format) + ": ";
        };
        const QStringList texts = walk.texts();
        // Two messages for each of the two tables and one at the end. Fatal, as the texts are
        // indexed below.
        ASSERT_EQ(texts.size(), 5);
        EXPECT_EQ(texts[0], "1 Currently processing awkward");
        EXPECT_TRUE(texts[1].startsWith(failure("awkward"))) << texts[1].toStdString();
        // Longer than the known part, so a reason really was added.
        EXPECT_GT(texts[1].size(), failure("awkward").size());
        EXPECT_EQ(texts[2], "1 Currently processing plain");
        EXPECT_TRUE(texts[3].startsWith(failure("plain"))) << texts[3].toStdString();
        EXPECT_EQ(texts[4],
            format == DumpFormat::Text ? "1 Finished dumping seelcted tables"
                                       : "1 Finished dumping selected tables");
    }
}

TEST(DumpWalk, TablesWhoseNamesMeetInOneFileNameGetDistinctFiles)
{
    // Three of these names become "a_b" once the slashes are replaced. Those that need no change
    // keep their own: "a_b" and "a_b-2". "a/b" then finds both taken and gets "-3", and "a\b" gets
    // "-4". "x/y" meets no other name and needs no number. The results stand in the order of the
    // tables given.
    const QStringList tables = {"a/b", "a\\b", "a_b", "a_b-2", "books", "x/y"};
    EXPECT_EQ(DumpFileNames(QStringLiteral("/t/"), tables, DumpFormat::Text),
        QStringList({"/t/a_b-3_Export.Csv", "/t/a_b-4_Export.Csv", "/t/a_b_Export.Csv",
            "/t/a_b-2_Export.Csv", "/t/books_Export.Csv", "/t/x_y_Export.Csv"}));

    // Dumped for real, each table keeps its own file.
    test::TempFolder dir;
    Database db;
    ASSERT_TRUE(db.open(dir.file(QStringLiteral("f.yvn"))));
    // The one value in each table is the table's own name, so the content of a file shows which
    // table it came from.
    for (const char* table : {"a/b", "a_b"}) {
        ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE \"%1\"(v TEXT)").arg(table)));
        ASSERT_TRUE(db.exec(
            QStringLiteral("INSERT INTO \"%1\" VALUES(?)").arg(table), {QLatin1String(table)}));
    }
    const QString out = dir.path() + QLatin1Char('/');
    Walk walk;
    ASSERT_TRUE(DumpDatabaseToText(db, allChecked(ListDumpTables(db)), out, walk.report()));
    // Here no table is called "a_b-2", so the first number is free for "a/b".
    EXPECT_EQ(readFile(out + "a_b-2_Export.Csv"), QByteArray("v\r\na/b\r\n"));
    EXPECT_EQ(readFile(out + "a_b_Export.Csv"), QByteArray("v\r\na_b\r\n"));
}

TEST(DumpWalk, TableNamesNeverLeaveTheOutputFolder)
{
    // Both slashes are replaced, while the two dots may stay: without a slash after them they are
    // just the start of a file name.
    EXPECT_EQ(DumpFileName(QStringLiteral("/t/"), QStringLiteral("../x/y"), DumpFormat::Text),
        QStringLiteral("/t/.._x_y_Export.Csv"));
    EXPECT_EQ(DumpFileName(QStringLiteral("/t/"), QStringLiteral("books"), DumpFormat::Xml),
        QStringLiteral("/t/books_Export.XML"));
}

TEST(TableDump, TextRowsHoldAsManyValuesAsTheHeaderHoldsNames)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // The writer takes any open device, so the bytes can be checked without a file.
    ASSERT_EQ(WriteTableAsText(db, QStringLiteral("plain"), buffer), DumpStatus::Written);
    const QList<QByteArray> lines = buffer.data().split('\n');
    ASSERT_EQ(lines.size(), 4); // three lines and the empty text after the last CR LF
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(lines[i].endsWith('\r'));
        // Three columns need two separators in the header and in both rows. The row with the NULL
        // shows that an empty value keeps its separator.
        EXPECT_EQ(lines[i].count('|'), 2) << lines[i].constData();
    }
}

// The XML dump is written directly; its bytes must stay those of QXmlStreamWriter's
// auto-formatted output for the same rows.
TEST(TableDump, XmlBytesEqualQXmlStreamWriterOutput)
{
    test::TempFolder dir;
    Database db;
    buildFixture(db, dir.file(QStringLiteral("f.yvn")));
    const QString insert = QStringLiteral("INSERT INTO awkward VALUES(?, ?)");
    // Adds the cases most likely to differ from Qt's output: an empty value, a character outside
    // the basic plane, a tab and a line feed.
    ASSERT_TRUE(db.exec(insert, {"", QString::fromUtf8("emoji \xF0\x9F\x98\x80\ttab\nnewline")}));
    // A CR on its own, text that already looks escaped and must be escaped again, and "]]>", which
    // may not stand unescaped in XML text.
    ASSERT_TRUE(db.exec(insert, {"\r", "&amp; already escaped ]]> end"}));

    QByteArray expected;
    {
        QXmlStreamWriter xml(&expected);
        xml.setAutoFormatting(true);
        xml.writeStartDocument();
        xml.writeStartElement(QStringLiteral("Quorvex"));
        Statement rows = db.prepare(QStringLiteral("SELECT * FROM awkward"));
        while (rows.next()) {
            xml.writeStartElement(QStringLiteral("awkward"));
            for (int i = 0; i < rows.columnCount(); ++i) {
                // The column names "note" and "other" are valid element names, so they can be used
                // here without xmlElementName().
                xml.writeStartElement(rows.columnName(i));
                // The dump writes a CR as "&#13;", which writeCharacters() is not relied on to do.
                // The value is cut at each CR and the reference put between the parts:
                // "line1\r\nline2" gives "line1", the reference, then "\nline2". A lone CR gives
                // two empty parts with the reference between them.
                const QStringList parts = rows.text(i).split(QLatin1Char('\r'));
                for (int p = 0; p < parts.size(); ++p) {
                    if (p)
                        xml.writeEntityReference(QStringLiteral("#13"));
                    xml.writeCharacters(parts[p]);
                }
                xml.writeEndElement();
            }
            xml.writeEndElement();
        }
        xml.writeEndDocument();
    }
    QBuffer buffer;
    // The writer gets a function that opens the output instead of an open device. It can thus put
    // off creating the output, as is needed for a table without rows to leave no file.
    ASSERT_EQ(WriteTableAsXml(db, QStringLiteral("awkward"),
                  [&]() -> QIODevice* {
                      buffer.open(QIODevice::WriteOnly);
                      return &buffer;
                  }),
        DumpStatus::Written);
    // Compared as text so that a difference is printed readably.
    EXPECT_EQ(QString::fromUtf8(buffer.data()), QString::fromUtf8(expected));
}

TEST(TableDump, BrokenUtf8StillGivesWellFormedXml)
{
    test::TempFolder dir;
    Database db;
    ASSERT_TRUE(db.open(dir.file(QStringLiteral("b.yvn"))));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE t(v TEXT)")));
    // Windows-1252 bytes, a cut-off sequence and an encoded surrogate, stored as text.
    ASSERT_TRUE(db.exec(
        QStringLiteral("INSERT INTO t VALUES(CAST(X'43616665E920E2829F20EDA080' AS TEXT))")));
    // The cast stores the bytes as they are, since SQLite does not check text for valid UTF-8. E9
    // announces two more bytes but is followed by a space, and ED A0 80 encodes a surrogate, which
    // UTF-8 does not allow.
    QBuffer buffer;
    ASSERT_EQ(WriteTableAsXml(db, QStringLiteral("t"),
                  [&]() -> QIODevice* {
                      buffer.open(QIODevice::WriteOnly);
                      return &buffer;
                  }),
        DumpStatus::Written);
    QXmlStreamReader reader(buffer.data());
    QString value;
    // Reads to the end of the document, not just to the value, so that an error after it is
    // noticed too.
    while (!reader.atEnd())
        if (reader.readNext() == QXmlStreamReader::StartElement
            && reader.name() == QLatin1String("v"))
            value = reader.readElementText();
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // The readable start of the value must survive, and the bytes that cannot be decoded must show
    // up as replacement characters instead of being dropped unseen.
    EXPECT_TRUE(value.startsWith(QStringLiteral("Caf"))) << value.toStdString();
    EXPECT_TRUE(value.contains(QChar(QChar::ReplacementCharacter)));
}
