// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/postcodes/PostcodeFile.h"
#include "core/postcodes/PostcodeList.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace quorvex {
// Follows a postcode list from raw bytes to the database and back: parsing gives entries plus the
// numbers of the unusable lines, importing replaces the stored list, and searching reads it again.
// The PostcodeFile tests need no database, while each PostcodeListTest test works on its own new
// one, whose postcodes table is missing until an import or the test itself creates it. A test that
// wants a constraint must therefore create the table before importing. PrintTo stands in the
// namespace of PostcodeEntry because googletest finds it by argument-dependent lookup and then
// shows failed comparisons as readable rows.
void PrintTo(const PostcodeEntry& entry, std::ostream* os)
{
    *os << (entry.postcode + u',' + entry.suburb + u',' + entry.state).toStdString();
}
} // namespace quorvex

namespace {

// googletest builds a new fixture object for each test, so no rows carry over between tests.
// Members are destroyed in reverse order, so db goes before the folder that holds its file; keep
// folder declared first.
class PostcodeListTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes googletest skip the test body, so no test runs on a database
    // that did not open.
    void SetUp() override { ASSERT_TRUE(db.open(folder.file("test.yvn"))); }

    // Runs the search exactly as postcodeSearchQuery builds it, with the text passed as a value
    // beside the SQL. The columns are read by position: postcode, suburb, state.
    QList<PostcodeEntry> rows(const QString& text, PostcodeField field)
    {
        const SqlCommand search = postcodeSearchQuery(text, field);
        Statement query = db.prepare(search.sql, search.values);
        QList<PostcodeEntry> found;
        while (query.next())
            found.append({query.text(0), query.text(1), query.text(2)});
        // Checked after the loop, so that a query that broke off is not taken for a short result.
        // It has to be EXPECT, as googletest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(query.failed()) << query.errorText().toStdString();
        return found;
    }

    // An empty text matches every row, and PostcodeField::All keeps the table's order, so the
    // result can be compared directly with the imported list.
    QList<PostcodeEntry> all() { return rows(QString(), PostcodeField::All); }

    TempFolder folder;
    Database db;
};

} // namespace

TEST(PostcodeFile, WithoutAHeadingTakesPostcodeSuburbAndStateByPosition)
{
    // Fields past the third are ignored and a missing state reads as empty. A quote in the middle
    // of a field is dropped and does not protect a comma: 26"00,Bar"ton" still splits into 2600
    // and Barton.
    const struct
    {
        const char* line;
        PostcodeEntry entry;
    } cases[] = {
        {"2000,SYDNEY,NSW", {"2000", "SYDNEY", "NSW"}},
        {R"("0200","ANU","ACT")", {"0200", "ANU", "ACT"}},
        {R"("0200","ANU","ACT","0","R1")", {"0200", "ANU", "ACT"}},
        {"2600,O'Connor", {"2600", "O'Connor", ""}},
        {R"(26"00,Bar"ton")", {"2600", "Barton", ""}},
        {" 2600 , Barton ,ACT", {"2600", "Barton", "ACT"}},
        {"2600\tBarton\tACT", {"2600", "Barton", "ACT"}},
    };
    for (const auto& c : cases) {
        const PostcodeFile file = parsePostcodeFile(QByteArray(c.line).replace("\\t", "\t"));
        EXPECT_FALSE(file.heading) << c.line;
        EXPECT_EQ(file.entries, QList<PostcodeEntry>{c.entry}) << c.line;
        EXPECT_TRUE(file.unusable.isEmpty()) << c.line;
    }
}

TEST(PostcodeFile, AHeadingNamesTheColumnsInAnyOrderAmongOthers)
{
    // Columns are found by name, and "locality", "Place" and "suburb" all supply the suburb. In
    // the first case the postcode is the second of five fields, so 3053 is taken and the id 1 is
    // not. Inside a quoted field a comma is kept and a doubled quote reads as one.
    const struct
    {
        const char* text;
        QList<PostcodeEntry> entries;
    } cases[] = {
        {"id,postcode,locality,state,long\r\n\"1\",\"3053\",\"CARLTON\",\"VIC\",\"144.9\"\r\n",
            {{"3053", "CARLTON", "VIC"}}},
        {"State;Place;Post Code\nACT;Barton;2600\n", {}}, // semicolons are no separator
        {"State,Place,Post Code\nACT,Barton,2600\n", {{"2600", "Barton", "ACT"}}},
        {"suburb\tpostcode\nBarton\t2600\n", {{"2600", "Barton", ""}}},
        {"\"Postcode\",\"Suburb\",\"State\"\n\"2600\",\"Barton, east\",\"A\"\"CT\"\n",
            {{"2600", "Barton, east", "A\"CT"}}},
    };
    for (const auto& c : cases) {
        const PostcodeFile file = parsePostcodeFile(c.text);
        EXPECT_EQ(file.entries, c.entries) << c.text;
    }
    EXPECT_TRUE(parsePostcodeFile("postcode,suburb\n2600,Barton").heading);
    // A first line that names no postcode column is a row (here an unusable one).
    const PostcodeFile unnamed = parsePostcodeFile("pc,suburb\n2600,Barton");
    EXPECT_FALSE(unnamed.heading);
    EXPECT_EQ(unnamed.entries, (QList<PostcodeEntry>{{"2600", "Barton", ""}}));
    // Line numbers count from 1, so the first line is reported as 1. The row after it is still
    // read by position.
    EXPECT_EQ(unnamed.unusable, QList<int>{1});
}

TEST(PostcodeFile, CountsLinesWithoutAUsablePostcodeAndPassesOverBlankOnes)
{
    // The text mixes CRLF, a lone CR and a last line with no end, and each of them must close a
    // row. Seven letters and digits are accepted, while two characters, eleven characters or an
    // inner space are not.
    const PostcodeFile file = parsePostcodeFile("2000,SYDNEY,NSW\r\n"
                                                "\r\n"
                                                "20,TOO SHORT,NSW\r\n"
                                                "20 00,SPACE,NSW\r\n"
                                                "ABCDE12345X,TOO LONG,NSW\r\n"
                                                ",NO POSTCODE,NSW\r\n"
                                                "  \r\n"
                                                "SW1A1AA,LONDON,\r"
                                                "2606,PHILLIP,ACT");
    EXPECT_EQ(file.entries,
        (QList<PostcodeEntry>{
            {"2000", "SYDNEY", "NSW"}, {"SW1A1AA", "LONDON", ""}, {"2606", "PHILLIP", "ACT"}}));
    EXPECT_EQ(file.unusable, (QList<int>{3, 4, 5, 6}));
    EXPECT_TRUE(parsePostcodeFile("").entries.isEmpty());
}

TEST(PostcodeFile, DecodesEachLineOnItsOwnAndRefusesBinary)
{
    // UTF-8 lines (after a byte order mark) and one Windows-1252 line in the same file.
    const PostcodeFile mixed = parsePostcodeFile("\xEF\xBB\xBF"
                                                 "2600,Forr\xC3\xA9st,ACT\n"
                                                 "2601,Cr\xE8me \x93"
                                                 "Caf\xE9\x94,ACT\n"
                                                 "2602,Gr\xC3\xBCn,ACT\n");
    // The byte order mark must not end up in the first postcode. Only the middle line is invalid
    // as UTF-8, so it alone falls back: E8 becomes è, and 93 and 94 become curly quotes. Its
    // literal is split after \x93 because the hex escape would otherwise swallow the letters C, a
    // and f.
    EXPECT_EQ(mixed.entries,
        (QList<PostcodeEntry>{{"2600", QString::fromUtf8("Forr\u00e9st"), "ACT"},
            {"2601", QString::fromUtf8("Cr\u00e8me \u201cCaf\u00e9\u201d"), "ACT"},
            {"2602", QString::fromUtf8("Gr\u00fcn"), "ACT"}}));
    // UTF-16, as spreadsheets save "Unicode text", with tabs.
    const QString utf16 = QString::fromUtf8("postcode\tsuburb\r\n2600\tForr\u00e9st\r\n");
    // FF FE announces little-endian text. utf16() hands out its units in the host's byte order, so
    // mark and text agree on a little-endian machine.
    QByteArray bytes("\xFF\xFE");
    // size() counts 16-bit units, hence twice as many bytes.
    bytes.append(reinterpret_cast<const char*>(utf16.utf16()), utf16.size() * 2);
    EXPECT_EQ(parsePostcodeFile(bytes).entries,
        (QList<PostcodeEntry>{{"2600", QString::fromUtf8("Forr\u00e9st"), ""}}));

    // The length is given because a plain C string would end at the zero byte, leaving "2000,SYD",
    // which is a valid row.
    const PostcodeFile binary = parsePostcodeFile(QByteArray("2000,SYD\0NEY", 12));
    EXPECT_TRUE(binary.entries.isEmpty());
    EXPECT_FALSE(binary.error.isEmpty());
}

TEST(PostcodeFile, AsksBeforeTheListShrinksByMoreThanHalf)
{
    EXPECT_EQ(replacePostcodesQuestion(18275, 12), "Replace 18 275 postcodes with 12?");
    EXPECT_EQ(replacePostcodesQuestion(1234567, 999), "Replace 1 234 567 postcodes with 999?");
    // The limit is strict: 2 of 5 is less than half and asks, 2 of 4 is exactly half and does not.
    // Starting from an empty list never counts as shrinking here.
    EXPECT_TRUE(shrinksByMoreThanHalf(18275, 12));
    EXPECT_TRUE(shrinksByMoreThanHalf(5, 2));
    EXPECT_FALSE(shrinksByMoreThanHalf(4, 2));
    EXPECT_FALSE(shrinksByMoreThanHalf(0, 1));
}

TEST_F(PostcodeListTest, ImportCreatesTheTableAndReplacesTheWholeList)
{
    // No postcodes table exists yet, and that counts as 0.
    EXPECT_EQ(postcodeCount(db), 0);
    // This row is there to be replaced; if the second import only added rows, all() would return
    // three.
    ASSERT_TRUE(importPostcodes(db, {{"9999", "OLD", "XX"}}).ok);
    const QList<PostcodeEntry> list{{"2600", "O'CONNOR", "ACT"}, {"2000", "SYDNEY", "NSW"}};
    const PostcodeImportResult result = importPostcodes(db, list);
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.imported, 2);
    // 2600 comes before 2000 in both lists, which shows that rows are stored in the order given
    // and not sorted.
    EXPECT_EQ(all(), list);
    EXPECT_EQ(postcodeCount(db), 2);
    // The quote in the search text must not end an SQL string, and lower case must find O'CONNOR.
    EXPECT_EQ(
        rows("o'c", PostcodeField::Suburb), (QList<PostcodeEntry>{{"2600", "O'CONNOR", "ACT"}}));
}

TEST_F(PostcodeListTest, NothingToStoreKeepsTheOldList)
{
    const QList<PostcodeEntry> old{{"2000", "SYDNEY", "NSW"}, {"2600", "BARTON", "ACT"}};
    ASSERT_TRUE(importPostcodes(db, old).ok);

    const PostcodeImportResult empty = importPostcodes(db, {});
    EXPECT_FALSE(empty.ok);
    EXPECT_TRUE(empty.error.contains("no usable postcode line")) << empty.error.toStdString();
    EXPECT_EQ(all(), old);

    // Every row refused by the database: nothing is stored, so nothing is replaced.
    ASSERT_TRUE(db.exec("CREATE TRIGGER no_rows BEFORE INSERT ON postcodes "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // RAISE(ABORT) undoes only the refused insert and leaves an open transaction as it is, so
    // keeping the old rows is up to importPostcodes. The trigger's own message has to reach the
    // caller.
    const PostcodeImportResult refused = importPostcodes(db, {{"3053", "CARLTON", "VIC"}});
    EXPECT_FALSE(refused.ok);
    EXPECT_TRUE(refused.error.contains("refused")) << refused.error.toStdString();
    EXPECT_EQ(all(), old);
}

TEST_F(PostcodeListTest, ARefusedCommitKeepsTheOldList)
{
    // A deferred reference check is only made at COMMIT, which it then refuses.
    ASSERT_TRUE(db.exec("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(db.exec("CREATE TABLE states(name TEXT PRIMARY KEY)"));
    ASSERT_TRUE(db.exec("INSERT INTO states VALUES('NSW')"));
    ASSERT_TRUE(db.exec("CREATE TABLE postcodes(postcode TEXT, suburb TEXT, state TEXT "
                        "REFERENCES states(name) DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_TRUE(db.exec("INSERT INTO postcodes VALUES('2000', 'SYDNEY', 'NSW')"));

    // Both inserts succeed at first. ACT has no row in states, which comes to light only when the
    // transaction commits.
    const PostcodeImportResult result
        = importPostcodes(db, {{"2600", "BARTON", "ACT"}, {"2000", "SYDNEY", "NSW"}});
    EXPECT_FALSE(result.ok);
    // After such a refusal SQLite keeps the transaction open, so the old row returns only if the
    // import rolls back.
    EXPECT_TRUE(result.error.contains("FOREIGN KEY")) << result.error.toStdString();
    EXPECT_EQ(all(), (QList<PostcodeEntry>{{"2000", "SYDNEY", "NSW"}}));
    // The connection is usable again: no transaction was left open.
    EXPECT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.rollback());
}

TEST_F(PostcodeListTest, ARowTheDatabaseRefusesIsSkippedAndTheRestCommitted)
{
    // The table is created before the import so that its CHECK refuses exactly one of the three
    // rows.
    ASSERT_TRUE(db.exec("CREATE TABLE postcodes(postcode TEXT CHECK(postcode <> '0000'), "
                        "suburb TEXT, state TEXT)"));
    const PostcodeImportResult result = importPostcodes(
        db, {{"2000", "SYDNEY", "NSW"}, {"0000", "NOWHERE", "Y"}, {"2600", "BARTON", "ACT"}});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.imported, 2);
    // Fatal, because first() below needs an element. The text begins with postcode and suburb, and
    // the reason follows the colon.
    ASSERT_EQ(result.rejected.size(), 1);
    EXPECT_TRUE(result.rejected.first().startsWith("0000 NOWHERE: "));
    EXPECT_EQ(all().size(), 2);
}

TEST_F(PostcodeListTest, SearchesAFieldSortedBySuburbAndAllFieldsInTableOrder)
{
    // SYDNEY is stored before NORTH SYDNEY and CARWOOLA, so the sorted result of the state search
    // differs from the table's order. In "S_D" the underscore stands for one character, which
    // finds both SYDNEY rows.
    ASSERT_TRUE(importPostcodes(db,
        {{"0870", "ALICE SPRINGS", "NT"}, {"2000", "SYDNEY", "NSW"},
            {"2060", "NORTH SYDNEY", "NSW"}, {"2620", "CARWOOLA", "NSW"}})
                    .ok);
    EXPECT_EQ(rows("ns", PostcodeField::State),
        (QList<PostcodeEntry>{{"2620", "CARWOOLA", "NSW"}, {"2060", "NORTH SYDNEY", "NSW"},
            {"2000", "SYDNEY", "NSW"}}));
    EXPECT_EQ(rows("0", PostcodeField::All).size(), 4);
    EXPECT_EQ(rows("0", PostcodeField::All).first().suburb, "ALICE SPRINGS");
    // The text may match anywhere in the field: 2060 holds "06" after its first digit.
    EXPECT_EQ(rows("06", PostcodeField::Postcode),
        (QList<PostcodeEntry>{{"2060", "NORTH SYDNEY", "NSW"}}));
    EXPECT_EQ(rows("", PostcodeField::Suburb).size(), 4);
    // LIKE's wildcards keep their meaning.
    EXPECT_EQ(rows("S_D", PostcodeField::Suburb).size(), 2);
}

TEST_F(PostcodeListTest, TheAustralianListIsReadByItsHeadingAndImportsWhole)
{
    // The list is optional test data: an empty path skips the test and does not fail it.
    const QString path = corporaPath("au-postcodes/australian_postcodes_2020-11-15.csv");
    if (path.isEmpty())
        GTEST_SKIP() << "the Australian postcode list is not there";
    // Fourteen quoted columns under a heading, postcode, locality and state among them.
    const PostcodeFile file = readPostcodeFile(path);
    ASSERT_TRUE(file.error.isEmpty()) << file.error.toStdString();
    EXPECT_TRUE(file.heading);
    EXPECT_TRUE(file.unusable.isEmpty());
    ASSERT_EQ(file.entries.size(), 18275);
    EXPECT_EQ(file.entries.first(), (PostcodeEntry{"0200", "ANU", "ACT"}));

    int progressCalls = 0;
    // The callback counts into a local variable by reference, so it may be called only while this
    // test is running.
    const PostcodeImportResult result = importPostcodes(
        db, file.entries, [&](int, int, const PostcodeEntry&) { ++progressCalls; });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.imported, 18275);
    // Just a lower bound, so the import need not report each row.
    EXPECT_GT(progressCalls, 10);

    EXPECT_TRUE(
        rows("Carlton", PostcodeField::Suburb).contains(PostcodeEntry{"3053", "CARLTON", "VIC"}));
    const QList<PostcodeEntry> sydney = rows("Sydney", PostcodeField::Suburb);
    EXPECT_TRUE(sydney.contains(PostcodeEntry{"2000", "SYDNEY", "NSW"}));
    // Stored in mixed case, so the import keeps the file's spelling and the search ignores case.
    EXPECT_TRUE(sydney.contains(PostcodeEntry{"4327", "North Sydney", "NSW"}));
    for (const PostcodeEntry& entry : sydney)
        EXPECT_TRUE(entry.suburb.contains("sydney", Qt::CaseInsensitive));
    // A hit here would mean that the heading line had been stored as a row.
    EXPECT_TRUE(rows("locality", PostcodeField::Suburb).isEmpty());
}
