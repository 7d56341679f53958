// SPDX-License-Identifier: GPL-3.0-or-later
// The dump for spreadsheets: read back cell for cell by Python's csv module and LibreOffice.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/dumps/DumpWalk.h"
#include "core/dumps/SpreadsheetCsv.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Writes a table with awkward names and cells through the spreadsheet dump, then has other
// programs read the file and compares each cell with one expected list. Python reads the dump
// directly; LibreOffice converts it first and Python reads the converted copy. A further test
// checks the quoting of single fields without making a dump. The fixture fills a new database
// before each test, with this rich text as one of the notes, which readers should see as plain
// text.
const QString Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Zo\\u235? said \\b "
                    "\"hi, there\"\\b0\\par second line\\par}";

// Rows of a CSV file as Python's csv module reads them, as JSON.
QJsonArray readByPython(const QString& file)
{
    // utf-8-sig drops the byte order mark, which would otherwise stick to the first header cell,
    // and newline='' leaves line ends inside quoted cells to the csv module. A timeout or failed
    // script gives an empty array, which then fails the caller's comparison.
    QProcess python;
    python.start("/usr/bin/python3",
        {"-c",
            "import csv, json, sys\n"
            "rows = list(csv.reader(open(sys.argv[1], encoding='utf-8-sig', newline='')))\n"
            "print(json.dumps(rows))",
            file});
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

QList<QStringList> rowsOf(const QJsonArray& array)
{
    QList<QStringList> rows;
    for (const QJsonValue& row : array) {
        QStringList cells;
        for (const QJsonValue& cell : row.toArray())
            cells << cell.toString();
        rows << cells;
    }
    return rows;
}

class SpreadsheetCsvTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenSystemDatabase(db, folder.file("db.yvn")).ok);
        // Column names that need quoting in SQL and in CSV.
        ASSERT_TRUE(db.exec("CREATE TABLE \"odd, \"\"table\"\"\"(\"name, first\" TEXT, "
                            "\"say \"\"hi\"\"\" TEXT, notes TEXT)"));
        // The rows cover rich text, mixed line ends, outer spaces, a very long cell, texts a
        // spreadsheet could take for formulas, and a negative number and a date that must stay as
        // they are. The last cell needs its length of 8 spelled out, because a plain C string
        // would end at the zero byte.
        const QList<QStringList> rows = {
            {"Zoë O'Lee 🦘", "a, b; \"c\"", Rtf},
            {"line one\nline two\r\nthree", " padded ", QString(40000, 'x')},
            {"=1+2", "+61 3 9555 1234", "@SUM(A1)"},
            {"-5", "15/12/2009", QString::fromUtf8("nul\0byte", 8)},
        };
        for (const QStringList& row : rows)
            ASSERT_TRUE(db.exec("INSERT INTO \"odd, \"\"table\"\"\" VALUES(?, ?, ?)", row));
    }

    // What a reader should see in each cell.
    static QList<QStringList> expected()
    {
        // Inside a cell CRLF becomes a single LF, a formula-like start gets an apostrophe in
        // front, and the zero byte shows as the visible sign U+2400. "-5" gets no apostrophe, as
        // it is a plain number.
        return {
            {"name, first", "say \"hi\"", "notes"},
            {"Zoë O'Lee 🦘", "a, b; \"c\"", "Zoë said \"hi, there\"\nsecond line"},
            {"line one\nline two\nthree", " padded ", QString(40000, 'x')},
            {"'=1+2", "'+61 3 9555 1234", "'@SUM(A1)"},
            {"-5", "15/12/2009", "nul\u2400byte"},
        };
    }

    QString dump()
    {
        const QString out = folder.file("out");
        EXPECT_TRUE(QDir().mkpath(out));
        QStringList messages;
        // The table goes in under its plain name, without SQL quoting, and that name with its
        // comma and quotes is also the file name.
        EXPECT_TRUE(DumpDatabaseToSpreadsheetCsv(db, {{"odd, \"table\"", true}}, out,
            [&](const StatusMessage& m) { messages << m.text; }))
            << messages.join('\n').toStdString();
        return out + "/odd, \"table\".csv";
    }

    // Declared before the database so that it is destroyed after it, when the file inside is
    // closed.
    test::TempFolder folder;
    Database db;
};

} // namespace

TEST_F(SpreadsheetCsvTest, FieldsAreQuotedOnlyWhereNeeded)
{
    // A sign alone does not call for the apostrophe: "-12.5" and "+3" are numbers and stay bare,
    // while "-" is not and becomes "'-". The apostrophe does not bring quotes with it either.
    const std::pair<QString, QString> cases[] = {
        {"plain", "plain"},
        {"a,b", "\"a,b\""},
        {"say \"x\"", "\"say \"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {" lead", "\" lead\""},
        {"=cmd|' /C calc'!A0", "'=cmd|' /C calc'!A0"},
        {"-12.5", "-12.5"},
        {"+3", "+3"},
        {"-", "'-"},
        {"", ""},
    };
    for (const auto& [value, field] : cases)
        EXPECT_EQ(spreadsheetCsvField(value), field) << value.toStdString();
}

TEST_F(SpreadsheetCsvTest, PythonReadsBackEveryCell)
{
    if (!QFileInfo("/usr/bin/python3").isExecutable())
        GTEST_SKIP() << "no /usr/bin/python3";
    const QString file = dump();
    const QByteArray bytes = test::readFile(file);
    // Checks the raw bytes that the csv module hides: the byte order mark, quotes only around the
    // names that need them, and CRLF after the row.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF\"name, first\",\"say \"\"hi\"\"\",notes\r\n"));
    EXPECT_EQ(rowsOf(readByPython(file)), expected());
}

TEST_F(SpreadsheetCsvTest, LibreOfficeReadsBackEveryCell)
{
    const QString soffice = QStandardPaths::findExecutable("soffice");
    // Python is needed here as well, since it reads what LibreOffice writes.
    if (soffice.isEmpty() || !QFileInfo("/usr/bin/python3").isExecutable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    const QString file = dump();
    // LibreOffice reads the file as a user opening it would (only the separator and the
    // character set named), and writes what its cells hold as CSV again.
    QProcess office;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", folder.path()); // a profile of its own
    office.setProcessEnvironment(env);
    // The converted file has the same name as the dump, so it goes to a folder of its own.
    office.start(soffice,
        {"--headless", "--norestore", "--infilter=CSV:44,34,76,1", "--convert-to",
            "csv:Text - txt - csv (StarCalc):44,34,76,1", "--outdir", folder.file("office"), file});
    ASSERT_TRUE(office.waitForFinished(120000));
    ASSERT_EQ(office.exitCode(), 0) << office.readAllStandardError().toStdString();
    const QList<QStringList> cells = rowsOf(readByPython(folder.file("office/odd, \"table\".csv")));
    // The row counts must agree before the loop, which uses the row number as an index into
    // expected().
    ASSERT_EQ(cells.size(), expected().size());
    // value(c) gives an empty string for a missing cell, so a short row fails as a mismatch and
    // not as an index out of range. EXPECT_TRUE with a cut text keeps the 40000-character cell out
    // of the failure message.
    for (qsizetype i = 0; i < cells.size(); ++i)
        for (qsizetype c = 0; c < expected()[i].size(); ++c)
            EXPECT_TRUE(cells[i].value(c) == expected()[i][c])
                << i << ", " << c << ": " << cells[i].value(c).left(200).toStdString();
}
