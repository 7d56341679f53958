/*
 * Tests the way of a postcode list from raw bytes to search results: the bytes are decoded into
 * lines, each line is split into an entry, and the import stores the entries in a table that the
 * search reads. Splitting and decoding are tested without a database. The other tests open a fresh
 * database file and judge an import by reading the table back through the search query. The import
 * makes the table when it is not there, but two tests create it beforehand with constraints, so
 * that a commit or a single row is refused.
 */
#include "TestSupport.h"
#include "db/Database.h"
#include "postcodes/PostcodeList.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

class PostcodeListTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(db.open(folder.file("test.yvn"))); }

    // Runs the search exactly as built by postcodeSearchQuery and returns its rows in the order
    // the database gives them, so callers can check the sorting as well as the content.
    QList<PostcodeEntry> rows(const QString& text, PostcodeField field)
    {
        const SqlCommand search = postcodeSearchQuery(text, field);
        Statement query = db.prepare(search.sql, search.values);
        QList<PostcodeEntry> found;
        while (query.next())
            found.append({query.text(0), query.text(1), query.text(2)});
        // The loop also ends when the query fails, so without this check an error would pass for a
        // short or empty result. It is an EXPECT because ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_FALSE(query.failed()) << query.errorText().toStdString();
        return found;
    }

    // An empty search text matches every row, even one whose three fields are all empty, and a
    // search over all fields keeps the table's order.
    QList<PostcodeEntry> all() { return rows(QString(), PostcodeField::All); }

    // Members are destroyed in reverse order, so the database is closed before the folder object
    // that holds its file goes away.
    TempFolder folder;
    Database db;
};

} // namespace

TEST(PostcodeLine, SplitsOnCommasWithQuotesRemovedAndMissingFieldsEmpty)
{
    // Only the first three fields count: a line of five gives its first three, whatever they hold.
    // Quotes are dropped wherever they stand, so 26"00 becomes 2600, while an apostrophe is kept.
    const struct
    {
        const char* line;
        PostcodeEntry entry;
    } cases[] = {
        {"2000,SYDNEY,NSW", {"2000", "SYDNEY", "NSW"}},
        {R"("0200","ANU","ACT")", {"0200", "ANU", "ACT"}},
        {R"("230","0200","ANU","ACT","0")", {"230", "0200", "ANU"}},
        {"2600,O'Connor", {"2600", "O'Connor", ""}},
        {R"(26"00,Bar"ton")", {"2600", "Barton", ""}},
        {"", {"", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePostcodeLine(QString::fromUtf8(c.line)), c.entry) << c.line;
}

TEST(PostcodeFile, DecodesLinesAndRefusesBinary)
{
    // Both kinds of line end are accepted. The one at the end of the text adds no empty last line,
    // but an empty line in the middle is kept.
    EXPECT_EQ(decodePostcodeFile("a\r\nb\r\n").lines, QStringList({"a", "b"}));
    EXPECT_EQ(decodePostcodeFile("a\n\nb").lines, QStringList({"a", "", "b"}));
    // The byte order mark is removed from the first line. The literal is split after it because a
    // hex escape takes in all hex digits that follow, and would otherwise swallow the 2600.
    EXPECT_EQ(decodePostcodeFile("\xEF\xBB\xBF"
                                 "2600,Forr\xC3\xA9st")
                  .lines,
        QStringList({QString::fromUtf8("2600,Forr\u00e9st")}));
    // Not UTF-8: read as Latin-1.
    EXPECT_EQ(decodePostcodeFile("2600,Forr\xE9st\n").lines,
        QStringList({QString::fromUtf8("2600,Forr\u00e9st")}));
    EXPECT_TRUE(decodePostcodeFile("").lines.isEmpty());

    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The 12 bytes are 8 before the zero, the zero itself and 3 after it.
    const PostcodeFileText binary = decodePostcodeFile(QByteArray("2000,SYD\0NEY", 12));
    EXPECT_TRUE(binary.lines.isEmpty());
    EXPECT_FALSE(binary.error.isEmpty());
}

TEST_F(PostcodeListTest, ImportCreatesTheTableAndReplacesTheWholeList)
{
    ASSERT_TRUE(importPostcodes(db, {"9999,OLD,XX"}).ok);
    const PostcodeImportResult result
        = importPostcodes(db, {R"("2600","O'CONNOR","ACT")", "", "2000,SYDNEY,NSW"});
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    // The empty line counts as a row with three empty fields, so the total is 3 and not 2. The
    // 9999 row of the first import is gone.
    EXPECT_EQ(result.imported, 3);
    EXPECT_EQ(
        all(), (QList<PostcodeEntry>{{"2600", "O'CONNOR", "ACT"}, {}, {"2000", "SYDNEY", "NSW"}}));
    // The match ignores case, and the apostrophe in the search text does not break the SQL.
    EXPECT_EQ(
        rows("o'c", PostcodeField::Suburb), (QList<PostcodeEntry>{{"2600", "O'CONNOR", "ACT"}}));
}

TEST_F(PostcodeListTest, ARefusedCommitKeepsTheOldList)
{
    // A deferred reference check is only made at COMMIT, which it then refuses.
    ASSERT_TRUE(db.exec("PRAGMA foreign_keys = ON"));
    ASSERT_TRUE(db.exec("CREATE TABLE states(name TEXT PRIMARY KEY)"));
    ASSERT_TRUE(db.exec("INSERT INTO states VALUES('NSW')"));
    // The table is made beforehand, and the import has to fill it as it stands for the reference
    // to take effect. ACT is not among the states, yet its insert passes; the error comes only at
    // the end, when the old row has already been replaced inside the transaction and must come
    // back.
    ASSERT_TRUE(db.exec("CREATE TABLE postcodes(postcode TEXT, suburb TEXT, state TEXT "
                        "REFERENCES states(name) DEFERRABLE INITIALLY DEFERRED)"));
    ASSERT_TRUE(db.exec("INSERT INTO postcodes VALUES('2000', 'SYDNEY', 'NSW')"));

    const PostcodeImportResult result = importPostcodes(db, {"2600,BARTON,ACT", "2000,SYDNEY,NSW"});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.error.contains("FOREIGN KEY")) << result.error.toStdString();
    EXPECT_EQ(all(), (QList<PostcodeEntry>{{"2000", "SYDNEY", "NSW"}}));
    // The connection is usable again: no transaction was left open.
    EXPECT_TRUE(db.beginTransaction());
    EXPECT_TRUE(db.rollback());
}

TEST_F(PostcodeListTest, ALineTheDatabaseRefusesIsSkippedAndTheRestCommitted)
{
    // The constraint refuses just the second line, so the import has to go on after a failed
    // insert and commit the other two.
    ASSERT_TRUE(db.exec("CREATE TABLE postcodes(postcode TEXT CHECK(postcode <> 'bad'), "
                        "suburb TEXT, state TEXT)"));
    const PostcodeImportResult result
        = importPostcodes(db, {"2000,SYDNEY,NSW", "bad,X,Y", "2600,BARTON,ACT"});
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.imported, 2);
    ASSERT_EQ(result.rejected.size(), 1);
    // Lines are numbered from 1 in the messages.
    EXPECT_TRUE(result.rejected.first().startsWith("line 2: "));
    EXPECT_EQ(all().size(), 2);
}

TEST_F(PostcodeListTest, SearchesAFieldSortedBySuburbAndAllFieldsInTableOrder)
{
    ASSERT_TRUE(importPostcodes(db,
        {"0870,ALICE SPRINGS,NT", "2000,SYDNEY,NSW", "2060,NORTH SYDNEY,NSW", "2620,CARWOOLA,NSW"})
                    .ok);
    // The text may stand anywhere in the field and in either case: "ns" finds NSW but not NT. The
    // rows come sorted by suburb, not in the order of import.
    EXPECT_EQ(rows("ns", PostcodeField::State),
        (QList<PostcodeEntry>{{"2620", "CARWOOLA", "NSW"}, {"2060", "NORTH SYDNEY", "NSW"},
            {"2000", "SYDNEY", "NSW"}}));
    EXPECT_EQ(rows("0", PostcodeField::All).size(), 4);
    EXPECT_EQ(rows("0", PostcodeField::All).first().suburb, "ALICE SPRINGS");
    // Of the four postcodes only 2060 contains "06"; 0870 and 2620 have both digits but not side
    // by side in that order.
    EXPECT_EQ(rows("06", PostcodeField::Postcode),
        (QList<PostcodeEntry>{{"2060", "NORTH SYDNEY", "NSW"}}));
    EXPECT_EQ(rows("", PostcodeField::Suburb).size(), 4);
    // LIKE's wildcards keep their meaning.
    EXPECT_EQ(rows("S_D", PostcodeField::Suburb).size(), 2);
}

TEST_F(PostcodeListTest, TheAustralianListImportsWholeAndFindsSydney)
{
    const QString path = corporaPath("au-postcodes/australian_postcodes_2020-11-15.csv");
    if (path.isEmpty() || !QFile::exists(path))
        GTEST_SKIP() << "the Australian postcode list is not there";
    // The list's columns 1 to 3 (postcode, locality, state) make a postcode file.
    QByteArray reduced;
    for (const QString& line : decodePostcodeFile(readFile(path)).lines) {
        const QStringList fields = line.split(',');
        reduced += fields.mid(1, 3).join(',').toUtf8() + "\r\n";
    }
    const PostcodeFileText text = decodePostcodeFile(reduced);
    // The number belongs to this very list and includes its header line. Another edition of the
    // list needs new numbers here and below.
    ASSERT_EQ(text.lines.size(), 18276);

    // Only a lower bound is checked later, so the import is free to report less often than once
    // for each line.
    int progressCalls = 0;
    const PostcodeImportResult result
        = importPostcodes(db, text.lines, [&](int, int, const PostcodeEntry&) { ++progressCalls; });
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.imported, 18276);
    EXPECT_GT(progressCalls, 10);

    const QList<PostcodeEntry> sydney = rows("Sydney", PostcodeField::Suburb);
    EXPECT_TRUE(sydney.contains(PostcodeEntry{"2000", "SYDNEY", "NSW"}));
    EXPECT_TRUE(sydney.contains(PostcodeEntry{"4327", "North Sydney", "NSW"}));
    for (const PostcodeEntry& entry : sydney)
        EXPECT_TRUE(entry.suburb.contains("sydney", Qt::CaseInsensitive));
    // The header line is a row like any other.
    EXPECT_EQ(rows("locality", PostcodeField::Suburb).size(), 1);
}
