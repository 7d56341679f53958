// SPDX-License-Identifier: GPL-3.0-or-later
// The distinct values the side file keeps for the drop-down lists: built a few rows at a time
// while the table changes, kept in step with inserts, updates and deletes through their row
// counts, read a page at a time, and always the values and order of the plain query.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/DistinctValueList.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexBuild.h"

#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::TempFolder;

namespace {

const TableInfo& books()
{
    return tableInfo(TableId::Books);
}

// A test starts with an empty database and compares two readings of the authors: plainQuery() asks
// the table itself, listed() goes through DistinctValueList. The side file is right when both
// agree, whatever was changed in between.
class DistinctValuesTest : public ::testing::Test
{
protected:
    // A failed assertion here keeps the test body from running, so the tests can take db as open.
    void SetUp() override { ASSERT_TRUE(OpenSystemDatabase(db, folder.file("test.yvn")).ok); }

    // The author is bound, not pasted into the SQL, so apostrophes arrive as written. Rows get
    // their record numbers from 1 in the order stored, which the tests below rely on when they
    // change rows by record.
    void store(const QString& author)
    {
        ASSERT_TRUE(db.exec("INSERT INTO books(title, author) VALUES('t', ?)", {author}));
    }

    QStringList plainQuery()
    {
        Statement st = db.prepare(distinctValuesQuery("author", "books"));
        QStringList values;
        while (st.next())
            values << st.text(0);
        return values;
    }

    // The whole list read in pages, and whether it came from the side file.
    std::pair<QStringList, bool> listed(int pageSize = 3)
    {
        // A new list for every call, since a list read to its end has nothing more to give and the
        // table may have changed.
        DistinctValueList list(db, books(), "author");
        QStringList values;
        while (!list.atEnd())
            values << list.next(pageSize);
        return {values, list.readsSideFile()};
    }

    // Stands in for the idle-time build: steps are repeated as long as they report Indexed. Any
    // result other than Complete also ends the loop and then fails the assertion.
    void buildInSteps(int rows)
    {
        SearchIndex::StepResult result = SearchIndex::StepResult::Indexed;
        while (result == SearchIndex::StepResult::Indexed)
            result = buildSearchIndexStep(db, rows).result;
        ASSERT_EQ(result, SearchIndex::StepResult::Complete);
    }

    // Declared before db, and so destroyed after it: the database is gone before the folder that
    // holds its file.
    TempFolder folder;
    Database db;
};

TEST_F(DistinctValuesTest, ValuesAreListedAsPeopleReadThem)
{
    // Seven rows give six values, as "Varta" is stored twice. The two apostrophes in "O''Brien"
    // are part of the value, because store() binds it.
    for (const char* author :
        {"Varta", "O''Brien", "Duracell", "Varta", "varta", "Eveready", "\u00e9nergie"})
        store(QString::fromUtf8(author));
    // Case aside, the accented letter with its plain one; values that differ only in case
    // both stay, as stored.
    const QStringList expected{
        "Duracell", "\u00e9nergie", "Eveready", "O''Brien", "Varta", "varta"};
    EXPECT_EQ(plainQuery(), expected);
    ASSERT_TRUE(attachSearchIndex(db, {}, SearchIndex::Build::Later));
    buildInSteps(100);
    // Six values in pages of three end exactly on a page boundary, so the list must find its end
    // there without repeating or losing a value.
    EXPECT_EQ(listed(), std::make_pair(expected, true));
}

TEST_F(DistinctValuesTest, BuiltInStepsWhileTheTableChangesItListsWhatThePlainQueryLists)
{
    // Pairs that differ in case or accent, digits, an empty text, a line break and a very long
    // value: the places where a stored order could part from the query's.
    const QStringList authors{"Smith", "smith", "Émile", "emile", "Item 10", "Item 2", "",
        "O'Brien", "line one\nline two", QString(3000, 'z')};
    // Ten authors over 60 rows, so each is held by six rows and takes records 1 to 60 in turn.
    for (int i = 0; i < 60; ++i)
        store(authors[i % authors.size()]);
    ASSERT_TRUE(db.exec("INSERT INTO books(title, author) VALUES('no author', NULL)"));
    ASSERT_TRUE(db.exec("INSERT INTO books(title, author) VALUES('blob', X'00FF')"));
    ASSERT_TRUE(attachSearchIndex(db, {}, SearchIndex::Build::Later));
    EXPECT_FALSE(listed().second); // not built yet: the query answers

    // Changes below and above the part built so far, between steps of seven rows.
    for (int step = 0; step < 4; ++step) {
        // Taken in record order, the four steps end at rows 7, 14, 21 and 28, while the updates
        // hit records 1, 10, 19 and 28, behind the build. The deletes take records 50 to 53, ahead
        // of it.
        ASSERT_EQ(buildSearchIndexStep(db, 7).result, SearchIndex::StepResult::Indexed);
        ASSERT_TRUE(db.exec(
            "UPDATE books SET author = 'Zoë' WHERE record = ?", {QString::number(1 + step * 9)}));
        ASSERT_TRUE(db.exec("DELETE FROM books WHERE record = ?", {QString::number(50 + step)}));
        store("Added " + QString::number(step));
    }
    buildInSteps(7);

    const auto [values, fromSideFile] = listed();
    EXPECT_TRUE(fromSideFile);
    EXPECT_EQ(values, plainQuery());
    // Four rows were given this name, yet it is listed once.
    EXPECT_EQ(values.count("Zoë"), 1);
}

TEST_F(DistinctValuesTest, AValueLeavesTheListWithTheLastRowThatHoldsIt)
{
    ASSERT_TRUE(attachSearchIndex(db));
    for (const char* author : {"Kept", "Gone", "Gone", "Renamed"})
        store(author);
    // The records are 1 "Kept", 2 and 3 "Gone", 4 "Renamed".
    ASSERT_EQ(listed().first, QStringList({"Gone", "Kept", "Renamed"}));

    // One of two rows goes, so the count for "Gone" falls from 2 to 1 and the value stays.
    // Deleting record 3 takes it to 0.
    ASSERT_TRUE(db.exec("DELETE FROM books WHERE record = 2"));
    EXPECT_EQ(listed().first, QStringList({"Gone", "Kept", "Renamed"}));
    ASSERT_TRUE(db.exec("DELETE FROM books WHERE record = 3"));
    // An update counts on both sides: the old value loses its last row and the new one gains its
    // first.
    ASSERT_TRUE(db.exec("UPDATE books SET author = 'New name' WHERE record = 4"));
    const auto [values, fromSideFile] = listed();
    EXPECT_TRUE(fromSideFile);
    EXPECT_EQ(values, QStringList({"Kept", "New name"}));
    EXPECT_EQ(values, plainQuery());
}

TEST_F(DistinctValuesTest, AChangeTooLargeToFollowIsListedByTheQueryUntilBuiltAgain)
{
    ASSERT_TRUE(attachSearchIndex(db));
    {
        Transaction transaction(db);
        for (int i = 0; i < 10050; ++i)
            store(QString::number(i % 7));
        ASSERT_TRUE(transaction.commit());
    }
    // One statement that changes all 10050 rows, in contrast to the single-row changes of the
    // other tests.
    ASSERT_TRUE(db.exec("UPDATE books SET author = author || ' copies'"));
    const auto [during, fromSideFile] = listed(200);
    EXPECT_FALSE(fromSideFile);
    EXPECT_EQ(during, plainQuery());

    // At 5000 rows a step the 10050 rows need at least three steps.
    buildInSteps(5000);
    const auto [after, builtAgain] = listed(200);
    EXPECT_TRUE(builtAgain);
    EXPECT_EQ(after, plainQuery());
    EXPECT_EQ(after.size(), 7);
}

} // namespace

namespace {

TEST_F(DistinctValuesTest, TypedBeginningsFindTheSameValuesWithAndWithoutTheSideFile)
{
    for (const char* author : {"Smith", "smith", "Smithers", "Émile", "emile", "Item 10", "Item 2",
             "Item 1", "O'Brien", "line one\nline two", "Xsmith"})
        store(QString::fromUtf8(author));
    for (int i = 0; i < 300; ++i)
        store(QStringLiteral("Author %1").arg(i));
    // Letter case is ignored but accents are not: "emi" misses "Émile", although the two sort
    // together in the list. "smi" must not find "Xsmith", and an empty text finds nothing rather
    // than everything. "author 29" fits eleven values, of which the limit of 4 leaves the first
    // four.
    const struct
    {
        const char* typed;
        QStringList found;
    } cases[] = {
        {"smi", {"Smith", "smith", "Smithers"}},
        {"SMITHE", {"Smithers"}},
        {"emi", {"emile"}},
        {"Émi", {"Émile"}},
        {"item 1", {"Item 1", "Item 10"}},
        {"o'b", {"O'Brien"}},
        {"line one\n", {"line one\nline two"}},
        {"author 29", {"Author 29", "Author 290", "Author 291", "Author 292"}},
        {"zzz", {}},
        {"", {}},
    };
    // The side file comes first, so that the second round has one to detach and runs on the same
    // rows.
    for (const bool withSideFile : {true, false}) {
        if (withSideFile)
            ASSERT_TRUE(attachSearchIndex(db));
        else
            detachSearchIndex(db);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.typed) + (withSideFile ? " with" : " without"));
            EXPECT_EQ(DistinctValuePrefixes(db, books(), "author")
                          .startingWith(QString::fromUtf8(c.typed), 4),
                c.found);
        }
    }
}

} // namespace
