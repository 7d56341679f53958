// SPDX-License-Identifier: GPL-3.0-or-later
// Text searches answered through the trigram index in the side file must list exactly the
// rows of the plain scan, in the same order, and the index must follow every change.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/ListOrderIndex.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexBuild.h"
#include "core/search/SearchIndexLayout.h"
#include "core/search/SearchIndexQuery.h"
#include "core/search/SearchIndexState.h"
#include "core/search/SearchQuery.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>

using namespace quorvex;

namespace {

// Pieces of stored values: quotes, wildcards, accents in both cases, other scripts, emoji.
const QStringList Pieces{QStringLiteral("O'Brien"), QStringLiteral("Jackson"),
    QStringLiteral("sonia"), QStringLiteral("100% pure"), QStringLiteral("a_b_c"),
    QStringLiteral("Café"), QStringLiteral("CAFÉ"), QStringLiteral("émile"),
    QStringLiteral("ÉMILE"), QStringLiteral("Москва"), QStringLiteral("москва"),
    QStringLiteral("東京都"), QStringLiteral("🙂🙃 smile"), QStringLiteral("say \"hi\""),
    QStringLiteral("{\\rtf1 note}"), QStringLiteral("x%y_z")};

// Search texts: too short for the index, long, with wildcards, other case, accents.
const QStringList Texts{QString(), QStringLiteral("a"), QStringLiteral("so"), QStringLiteral("son"),
    QStringLiteral("SON"), QStringLiteral("café"), QStringLiteral("CAFÉ"), QStringLiteral("afé"),
    QStringLiteral("Émile"), QStringLiteral("émi"), QStringLiteral("москва"),
    QStringLiteral("МОСКВА"), QStringLiteral("東京"), QStringLiteral("東京都"),
    QStringLiteral("🙂🙃"), QStringLiteral("🙂🙃 s"), QStringLiteral("O'Bri"),
    QStringLiteral("0% p"), QStringLiteral("100%"), QStringLiteral("a_b"), QStringLiteral("a_b_c"),
    QStringLiteral("ja%on"), QStringLiteral("_ackson"), QStringLiteral("jack%ia"),
    QStringLiteral("\"hi\""), QStringLiteral("x%y"), QStringLiteral("Jackson sonia Café"),
    QStringLiteral("n sonia"), QStringLiteral("Brien Jackson"), QStringLiteral("é ÉMILE"),
    QStringLiteral("pure a_b"), QStringLiteral("Москва s"), QStringLiteral("zzz")};

// Each searched column gets the empty text or one to three pieces; some get NULL.
void fillTable(Database& db, const TableInfo& table, std::mt19937& random, int rows)
{
    const QStringList columns = searchIndexColumns(table);
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString insert = QStringLiteral("INSERT INTO %1(%2) VALUES(%3)")
                               .arg(table.sqlName, columns.join(','), marks.join(','));
    std::uniform_int_distribution<qsizetype> piece(0, Pieces.size() - 1);
    std::uniform_int_distribution<int> count(0, 3);
    for (int row = 0; row < rows; ++row) {
        QStringList values;
        for (const QString& column : columns) {
            const int n = count(random);
            QString value;
            for (int i = 0; i < n; ++i)
                value += (i ? QStringLiteral(" ") : QString()) + Pieces[piece(random)];
            // Rows with equal sort keys come in no defined order.
            if (column == table.sortColumn)
                value += QString::number(row);
            values << value;
        }
        ASSERT_TRUE(db.exec(insert, values)) << db.lastError().toStdString();
    }
    // Bound values are texts: some columns are made NULL afterwards.
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE record % 4 = 0")
                            .arg(table.sqlName, columns.first())));
    ASSERT_TRUE(db.exec(QStringLiteral("UPDATE %1 SET %2 = NULL WHERE record % 5 = 1")
                            .arg(table.sqlName, columns.last())));
}

QStringList records(Database& db, const SqlQuery& query)
{
    QStringList found;
    Statement st = db.prepare(query.sql, query.values);
    while (st.next())
        found << st.text(st.columnCount() - 1);
    EXPECT_FALSE(st.failed()) << query.sql.toStdString() << ": " << st.errorText().toStdString();
    return found;
}

// The rows an index query names, each once, in order.
QStringList candidateRows(Database& db, const IndexCandidates& candidates)
{
    Statement st = db.prepare(
        QStringLiteral("SELECT DISTINCT rowid FROM (%1) ORDER BY rowid").arg(candidates.sql),
        candidates.values);
    QStringList found;
    while (st.next())
        found << st.text(0);
    EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
    return found;
}

// The rows the index holds a text in, in any searched column.
QStringList indexMatches(Database& db, const TableInfo& table, const QString& text)
{
    return candidateRows(db,
        searchIndexCandidates(
            table, searchIndexColumns(table), QLatin1Char('%') + text + QLatin1Char('%'), 1));
}

class SearchIndexTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.file(QStringLiteral("data.yvn"));
        ASSERT_TRUE(OpenSystemDatabase(m_db, m_file).ok);
        std::mt19937 random(18);
        Transaction transaction(m_db);
        for (TableId id : {TableId::Books, TableId::Addresses, TableId::Lending})
            fillTable(m_db, tableInfo(id), random, 150);
        ASSERT_TRUE(transaction.commit());
    }

    // Attaches the index and says how many rows it had to build.
    qint64 attach(SearchIndex::Build build = SearchIndex::Build::WhereStale)
    {
        qint64 built = 0;
        EXPECT_TRUE(attachSearchIndex(
            m_db, [&](qint64 done, qint64) { built = done; }, build))
            << m_db.lastError().toStdString();
        return built;
    }

    // Runs every operator over every field with every text, through the index and by
    // scanning, and compares; returns how many searches the index served.
    int expectSameRows(const TableInfo& table, const QStringList& texts = Texts)
    {
        EXPECT_EQ(searchIndexUseFor(m_db, table), SearchIndexUse::Indexed);
        int indexed = 0;
        int found = 0;
        for (const QString& op : searchOperators())
            for (int field = 0; field <= int(table.searchFields.size()); ++field)
                for (const QString& text : texts) {
                    const SqlQuery scan = buildSearchQuery(table, field, op, text);
                    const SqlQuery viaIndex
                        = buildSearchQuery(table, field, op, text, {}, {}, SearchIndexUse::Indexed);
                    const QStringList expected = records(m_db, scan);
                    EXPECT_EQ(records(m_db, viaIndex), expected)
                        << table.sqlName.toStdString() << " " << op.toStdString() << " '"
                        << text.toStdString() << "' field " << field;
                    if (viaIndex.sql.contains(QLatin1String("MATCH"))) {
                        ++indexed;
                        found += int(expected.size());
                    }
                }
        EXPECT_GT(found, 0) << "the indexed searches found nothing to compare";
        return indexed;
    }

    // How far the part of a table's index being built has come: its sort keys, then its text.
    QString builtTo(const TableInfo& table)
    {
        return m_db.scalar(QStringLiteral("SELECT iif(sorted_to < %1, sorted_to, built_to) FROM "
                                          "search.search_state WHERE tablename = ?")
                               .arg(SearchIndexState::completeMark()),
            {table.sqlName});
    }

    // Builds on the builder's connection until the index is complete.
    void finish(Database& builder)
    {
        for (int step = 0; step < 1000; ++step) {
            const SearchIndex::Step done = buildSearchIndexStep(builder, 40);
            ASSERT_NE(done.result, SearchIndex::StepResult::Failed)
                << builder.lastError().toStdString();
            if (done.result == SearchIndex::StepResult::Complete)
                return;
        }
        FAIL() << "the build did not end";
    }

    test::TempFolder m_dir;
    QString m_file;
    Database m_db;
};

} // namespace

TEST_F(SearchIndexTest, EverySearchListsTheRowsOfTheScan)
{
    EXPECT_GT(attach(), 0);
    for (TableId id : {TableId::Books, TableId::Addresses, TableId::Lending})
        EXPECT_GT(expectSameRows(tableInfo(id)), 0);
    // The database file keeps exactly its own tables.
    Statement objects = m_db.prepare(QStringLiteral(
        "SELECT count(*) FROM main.sqlite_master WHERE type = 'trigger' OR sql LIKE '%fts5%' OR "
        "name = 'search_state'"));
    ASSERT_TRUE(objects.next());
    EXPECT_EQ(objects.text(0), QStringLiteral("0"));
}

TEST_F(SearchIndexTest, OneFieldAndTwoWordSearchesNarrowToTheirOwnCandidates)
{
    // Words apart, together, and in another field than the one searched.
    ASSERT_TRUE(m_db.exec(QStringLiteral("DELETE FROM books")));
    const QString insert
        = QStringLiteral("INSERT INTO books(record, title, comment) VALUES(?, ?, ?)");
    struct Book
    {
        const char* record;
        const char* title;
        const char* comment;
    };
    for (const Book& book :
        {Book{"1", "The garden", "a note"}, Book{"2", "Letters", "garden of the night"},
            Book{"3", "Letters", "in the Garden at night"}, Book{"4", "Garden of the", "a note"},
            Book{"5", "Letters", "bathe gardens"}})
        ASSERT_TRUE(m_db.exec(insert, {book.record, book.title, book.comment}));
    // An old file's Windows-1252 text, "don’t stop the garden": LIKE reads the quote's byte
    // as a character of its own.
    ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(record, title) VALUES(6, CAST(X'646F6E"
                                         "92742073746F70207468652067617264656E' AS TEXT))")));
    attach();
    const TableInfo& books = tableInfo(TableId::Books);
    const int title = 1;
    const int comment = 13;
    ASSERT_EQ(books.searchFields[title - 1].column, QStringLiteral("title"));
    ASSERT_EQ(books.searchFields[comment - 1].column, QStringLiteral("comment"));
    struct Case
    {
        int field;
        const char* text;
        QStringList candidates; // what the index narrows to: the rows themselves here
    };
    for (const Case& c : {Case{0, "the garden", {"1", "3", "5", "6"}},
             Case{title, "the garden", {"1", "6"}}, Case{title, "don", {"6"}},
             Case{title, "t stop", {"6"}}, Case{comment, "the garden", {"3", "5"}},
             Case{title, "garden", {"1", "4", "6"}}, Case{comment, "garden", {"2", "3", "5"}},
             Case{0, "of the", {"2", "4"}}, Case{comment, "he ga", {"3", "5"}}}) {
        const IndexCandidates narrowed = searchIndexMatch(books, c.field,
            SetSearchQuery(QStringLiteral("Sounds like"), QString::fromUtf8(c.text)), 1);
        EXPECT_EQ(candidateRows(m_db, narrowed), c.candidates) << c.field << " " << c.text;
        EXPECT_EQ(records(m_db,
                      buildSearchQuery(books, c.field, QStringLiteral("Sounds like"),
                          QString::fromUtf8(c.text), {}, {}, SearchIndexUse::Indexed)),
            records(m_db,
                buildSearchQuery(
                    books, c.field, QStringLiteral("Sounds like"), QString::fromUtf8(c.text))))
            << c.field << " " << c.text;
    }
}

TEST_F(SearchIndexTest, OnlyLikeSearchesWithThreeLiteralCharactersUseTheIndex)
{
    attach();
    const TableInfo& books = tableInfo(TableId::Books);
    struct Case
    {
        const char* op;
        const char* text;
        bool indexed;
    };
    for (const Case& c : {Case{"Sounds like", "abc", true}, Case{"Starts with", "abc", true},
             Case{"Ends with", "abc", true}, Case{"Sounds like", "ab", false},
             Case{"Sounds like", "a%bc_d", false}, Case{"Sounds like", "🙂🙃x", true},
             Case{"Equal to", "abc", false}, Case{"Greater than", "abc", false}}) {
        const SqlQuery query = buildSearchQuery(books, 0, QString::fromUtf8(c.op),
            QString::fromUtf8(c.text), {}, {}, SearchIndexUse::Indexed);
        EXPECT_EQ(query.sql.contains(QLatin1String("MATCH")), c.indexed) << c.op << " " << c.text;
    }
    // "All fields" (an OR over every column) is answered by looking records up, not by
    // reading the whole table.
    const SqlQuery all = buildSearchQuery(books, 0, QStringLiteral("Sounds like"),
        QStringLiteral("son"), {}, {}, SearchIndexUse::Indexed);
    Statement plan = m_db.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + all.sql, all.values);
    QStringList steps;
    while (plan.next())
        steps << plan.text(3);
    const QString joined = steps.join(QLatin1Char('|'));
    EXPECT_TRUE(joined.contains(QLatin1String("SEARCH books USING INTEGER PRIMARY KEY")))
        << joined.toStdString();
    EXPECT_TRUE(joined.contains(QLatin1String("VIRTUAL TABLE"))) << joined.toStdString();
}

TEST_F(SearchIndexTest, ChangesAndRollbacksKeepTheIndexInStep)
{
    attach();
    const TableInfo& books = tableInfo(TableId::Books);
    ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, ?)"),
        {"Zebrafish days", "Quentin Éclair"}));
    const QString added = m_db.lastInsertRowId();
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("zebrafish")), QStringList{added});
    // Letters beyond ASCII keep their case, as they do for LIKE.
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("Éclair")), QStringList{added});
    EXPECT_TRUE(indexMatches(m_db, books, QStringLiteral("éclair")).isEmpty());

    // An update takes the old words out; a change of a column nobody searches leaves it be.
    ASSERT_TRUE(m_db.exec(
        QStringLiteral("UPDATE books SET title = 'Okapi nights' WHERE record = ?"), {added}));
    EXPECT_TRUE(indexMatches(m_db, books, QStringLiteral("zebrafish")).isEmpty());
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("okapi")), QStringList{added});
    // Neither does a save that writes the same values back.
    ASSERT_TRUE(m_db.exec(
        QStringLiteral("UPDATE books SET status = '1', title = title, author = author WHERE "
                       "record = ?"),
        {added}));
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("okapi")), QStringList{added});

    // Only what is committed reaches the index: a rolled back change leaves it as it was.
    {
        Transaction transaction(m_db);
        ASSERT_TRUE(m_db.exec(QStringLiteral("DELETE FROM books WHERE record = ?"), {added}));
        ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title) VALUES('Walrus')")));
        EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("okapi")), QStringList{added});
    }
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("okapi")), QStringList{added});
    EXPECT_TRUE(indexMatches(m_db, books, QStringLiteral("walrus")).isEmpty());

    ASSERT_TRUE(m_db.exec(QStringLiteral("DELETE FROM books WHERE record = ?"), {added}));
    EXPECT_TRUE(indexMatches(m_db, books, QStringLiteral("okapi")).isEmpty());
    ASSERT_TRUE(m_db.exec(QStringLiteral("DELETE FROM books WHERE record % 3 = 0")));
    ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET author = 'Jackson 東京都' WHERE "
                                         "record % 3 = 1")));
    expectSameRows(books);

    // The counts kept with the index follow the changes: opening again builds nothing.
    EXPECT_EQ(attach(), 0);
}

TEST_F(SearchIndexTest, AChangeOfManyRowsEmptiesThatTablesIndexToBeBuiltAgain)
{
    int told = 0;
    ASSERT_TRUE(attachSearchIndex(m_db, {}, SearchIndex::Build::WhereStale, [&] { ++told; }));
    const TableInfo& books = tableInfo(TableId::Books);
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    {
        Transaction transaction(m_db);
        ASSERT_TRUE(m_db.exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i "
                                             "+ 1 FROM n WHERE i < 10099) INSERT INTO "
                                             "books(title) SELECT 'Okapi ' || i FROM n")));
        ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET author = 'Walrus'")));
        // The old values kept for the index stop at a limit.
        EXPECT_LE(m_db.scalar(QStringLiteral("SELECT count(*) FROM temp.search_books_changed"))
                      .toLongLong(),
            10000);
        ASSERT_TRUE(
            m_db.exec(QStringLiteral("UPDATE addresses SET first = 'Okapi' WHERE record < 5")));
        ASSERT_TRUE(transaction.commit());
    }
    // The save went through; the books are searched by scanning until their index is built
    // again, the other tables' indexes followed the change.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT count(*) FROM books WHERE author = 'Walrus'")),
        QStringLiteral("10250"));
    EXPECT_EQ(searchIndexUseFor(m_db, books), SearchIndexUse::Scan);
    EXPECT_EQ(indexMatches(m_db, addresses, QStringLiteral("okapi")).size(), 4);
    EXPECT_EQ(attach(), 2 * 10250);
    expectSameRows(
        books, {QStringLiteral("walrus"), QStringLiteral("okapi 10"), QStringLiteral("son")});
    // Changes below the limit are followed one by one again.
    ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET author = 'Zebu' WHERE record < 20")));
    EXPECT_EQ(searchIndexUseFor(m_db, books), SearchIndexUse::Indexed);
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("zebu")).size(), 19);
}

TEST_F(SearchIndexTest, AStaleOrDamagedSideFileIsBuiltAgainAtOpen)
{
    attach();
    const TableInfo& books = tableInfo(TableId::Books);
    m_db.close();
    {
        // Another program adds a book behind the index's back.
        Database other;
        ASSERT_TRUE(other.open(m_file));
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO books(title) VALUES('Narwhal')")));
    }
    ASSERT_TRUE(m_db.open(m_file));
    EXPECT_GT(attach(), 0);
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("narwhal")).size(), 1);
    expectSameRows(books, {QStringLiteral("narwhal"), QStringLiteral("son")});

    m_db.close();
    ASSERT_TRUE(test::writeFile(SearchIndex::fileFor(m_file), QByteArray(4096, 'x')));
    ASSERT_TRUE(m_db.open(m_file));
    EXPECT_GT(attach(), 0);
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("narwhal")).size(), 1);

    // A side file made anew during a build in the background is deleted by the build.
    const QString discarded = SearchIndex::discardedFileFor(SearchIndex::fileFor(m_file));
    EXPECT_FALSE(QFile::exists(discarded));
    detachSearchIndex(m_db);
    ASSERT_TRUE(test::writeFile(SearchIndex::fileFor(m_file), QByteArray(4096, 'x')));
    EXPECT_EQ(attach(SearchIndex::Build::Later), 0);
    EXPECT_TRUE(QFile::exists(discarded));
    {
        Database builder;
        ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
        EXPECT_FALSE(QFile::exists(discarded));
        finish(builder);
    }
    EXPECT_EQ(indexMatches(m_db, books, QStringLiteral("narwhal")).size(), 1);

    // Built from scratch on request, and readable by a read-only connection.
    EXPECT_GT(attach(SearchIndex::Build::FromScratch), 0);
    Database reader;
    ASSERT_TRUE(reader.open(QStringLiteral("file:") + m_file + QStringLiteral("?mode=ro")));
    EXPECT_EQ(searchIndexUseFor(reader, books), SearchIndexUse::Scan);
    EXPECT_TRUE(attachSearchIndex(reader));
    EXPECT_EQ(searchIndexUseFor(reader, books), SearchIndexUse::Indexed);
}

TEST_F(SearchIndexTest, TablesItCannotIndexAreScannedAndStillWritable)
{
    // A books table from elsewhere whose record number is not its rowid.
    const QString file = m_dir.file(QStringLiteral("foreign.db"));
    Database db;
    ASSERT_TRUE(db.open(file));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE books(title TEXT, record TEXT)")));
    ASSERT_TRUE(attachSearchIndex(db));
    EXPECT_EQ(searchIndexUseFor(db, tableInfo(TableId::Books)), SearchIndexUse::Scan);
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO books VALUES('Dune', 'x')")));

    // A table with every searched column but without a column its list sorts by.
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    QStringList searched = searchIndexColumns(addresses);
    const QStringList sorted = ListOrderIndex::sourceColumns(addresses);
    ASSERT_FALSE(std::all_of(
        sorted.begin(), sorted.end(), [&](const QString& c) { return searched.contains(c); }));
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE addresses(%1, record INTEGER PRIMARY KEY)")
                            .arg(searched.join(QStringLiteral(", ")))));
    ASSERT_TRUE(attachSearchIndex(db));
    EXPECT_EQ(searchIndexUseFor(db, addresses), SearchIndexUse::Scan);
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO addresses(%1) VALUES('Ann')").arg(searched[0])))
        << db.lastError().toStdString();

    // A database without a file has nowhere to keep an index: its searches scan.
    Database memory;
    ASSERT_TRUE(memory.open(QStringLiteral(":memory:")));
    EXPECT_FALSE(attachSearchIndex(memory));
    EXPECT_EQ(searchIndexUseFor(memory, tableInfo(TableId::Books)), SearchIndexUse::Scan);
}

TEST_F(SearchIndexTest, ABuildInStepsBesideAWriterEndsWithTheRowsOfTheScan)
{
    EXPECT_EQ(attach(SearchIndex::Build::Later), 0);
    const TableInfo& books = tableInfo(TableId::Books);
    EXPECT_EQ(searchIndexUseFor(m_db, books), SearchIndexUse::Scan);

    Database builder;
    ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
    // Each row twice: its sort keys, then its text.
    EXPECT_EQ(searchIndexRowsToBuild(builder), 2 * 450);
    // The window's connection goes on changing rows below, at and above the part built of
    // the table being built, and of tables built before and after it.
    for (int step = 0; step < 10; ++step) {
        ASSERT_EQ(buildSearchIndexStep(builder, 40).result, SearchIndex::StepResult::Indexed);
        for (TableId id : {TableId::Addresses, TableId::Books}) {
            const TableInfo& table = tableInfo(id);
            const QString column = searchIndexColumns(table).first();
            const QString edge = builtTo(table).left(6); // a complete index's mark is too large
            ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 'Okapi ' || record || ' "
                                                 "Éclair' WHERE record IN (?, ? - 7, ? + 9)")
                                      .arg(table.sqlName, column),
                {edge, edge, edge}))
                << m_db.lastError().toStdString();
            ASSERT_TRUE(m_db.exec(
                QStringLiteral("DELETE FROM %1 WHERE record IN (? - 3, ? + 4)").arg(table.sqlName),
                {edge, edge}));
            ASSERT_TRUE(
                m_db.exec(QStringLiteral("INSERT INTO %1(%2) VALUES(?)").arg(table.sqlName, column),
                    {QStringLiteral("Walrus %1 Москва 🙂🙃 smile").arg(step)}));
        }
        EXPECT_EQ(searchIndexUseFor(m_db, books), SearchIndexUse::Scan);
    }
    finish(builder);

    const QStringList texts{QStringLiteral("okapi"), QStringLiteral("éclair"),
        QStringLiteral("walrus"), QStringLiteral("МОСКВА"), QStringLiteral("son"),
        QStringLiteral("café")};
    for (TableId id : {TableId::Books, TableId::Addresses, TableId::Lending})
        expectSameRows(tableInfo(id), texts);
    // Each row is in the index once: once its words change, none of the old ones is left.
    for (TableId id : {TableId::Addresses, TableId::Books}) {
        const TableInfo& table = tableInfo(id);
        ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE %1 SET %2 = 'Zebu'")
                                  .arg(table.sqlName, searchIndexColumns(table).first())));
        for (const char* word : {"okapi", "walrus"})
            EXPECT_TRUE(indexMatches(m_db, table, QString::fromUtf8(word)).isEmpty())
                << table.sqlName.toStdString() << " " << word;
    }
    // Complete, and in step with the counts: opening again builds nothing.
    EXPECT_EQ(attach(), 0);
}

TEST_F(SearchIndexTest, TheListOrdersOfEveryTableAreBuiltBeforeAnyTextAndServeMeanwhile)
{
    attach(SearchIndex::Build::Later);
    const TableInfo& books = tableInfo(TableId::Books);
    Database builder;
    ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
    const QString sorting = QStringLiteral("SELECT count(*) FROM search.search_state WHERE "
                                           "sorted_to < ")
        + SearchIndexState::completeMark();
    for (int step = 0; step < 100 && m_db.scalar(sorting) != QLatin1String("0"); ++step) {
        ASSERT_EQ(buildSearchIndexStep(builder, 40).result, SearchIndex::StepResult::Indexed);
        EXPECT_EQ(m_db.scalar(QStringLiteral("SELECT max(built_to) FROM search.search_state")),
            QStringLiteral("0"));
    }
    ASSERT_EQ(searchIndexUseFor(m_db, books), SearchIndexUse::Sorted);
    // A change now reaches the orders; the text is scanned.
    ASSERT_TRUE(
        m_db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES('Aardvark', 'son')")));
    ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET author = 'Zebu' WHERE record % 7 = 0")));
    for (const ListOrder& order : {ListOrder{}, ListOrder{1, true}})
        for (const char* text : {"", "son"}) {
            const QString op = QStringLiteral("Sounds like");
            const SqlQuery sorted = buildSearchQuery(
                books, 0, op, QString::fromUtf8(text), {}, order, SearchIndexUse::Sorted);
            // The whole list walks the order beside the index.
            EXPECT_EQ(sorted.sql.contains(ListOrderIndex::tableName(books)), *text == 0)
                << sorted.sql.toStdString();
            EXPECT_FALSE(sorted.sql.contains(QLatin1String("MATCH")));
            EXPECT_EQ(records(m_db, sorted),
                records(m_db, buildSearchQuery(books, 0, op, QString::fromUtf8(text), {}, order)))
                << text << " " << order.listColumn;
        }
    finish(builder);
    expectSameRows(books, {QStringLiteral("son"), QStringLiteral("zebu")});
}

TEST_F(SearchIndexTest, AStepGivesWayToAWriterAndIsTriedAgain)
{
    attach(SearchIndex::Build::Later);
    Database builder;
    ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
    const qint64 missing = searchIndexRowsToBuild(builder);
    {
        // A save in progress on the window's connection holds the files.
        Transaction save(m_db);
        ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title) VALUES('Narwhal')")));
        EXPECT_EQ(buildSearchIndexStep(builder, 50).result, SearchIndex::StepResult::Busy);
        EXPECT_EQ(sqlite3_get_autocommit(builder.handle()), 1) << "the step kept its transaction";
        ASSERT_TRUE(save.commit());
    }
    EXPECT_EQ(searchIndexRowsToBuild(builder), missing + 2);

    // A step stopped by its owner changes nothing either.
    sqlite3_progress_handler(
        builder.handle(), 1, [](void*) { return 1; }, nullptr);
    EXPECT_EQ(buildSearchIndexStep(builder, 50).result, SearchIndex::StepResult::Busy);
    sqlite3_progress_handler(builder.handle(), 0, nullptr, nullptr);
    EXPECT_EQ(searchIndexRowsToBuild(builder), missing + 2);

    finish(builder);
    EXPECT_EQ(searchIndexRowsToBuild(builder), 0);
    expectSameRows(tableInfo(TableId::Books), {QStringLiteral("narwhal"), QStringLiteral("son")});
}

TEST_F(SearchIndexTest, AnUnfinishedBuildGoesOnWhereItStoppedUnlessTheDatabaseChanged)
{
    attach(SearchIndex::Build::Later);
    // The tables are built in the catalog's order: addresses first.
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    {
        Database builder;
        ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
        ASSERT_EQ(buildSearchIndexStep(builder, 60).result, SearchIndex::StepResult::Indexed);
    }
    const QString edge = builtTo(addresses);
    ASSERT_EQ(edge, QStringLiteral("60"));
    // Left without detaching, as after a crash.
    m_db.close();
    ASSERT_TRUE(m_db.open(m_file));
    attach(SearchIndex::Build::Later);
    EXPECT_EQ(builtTo(addresses), edge);

    // Any change behind the index's back, even above the part built, starts it again.
    detachSearchIndex(m_db);
    m_db.close();
    {
        Database other;
        ASSERT_TRUE(other.open(m_file));
        ASSERT_TRUE(other.exec(QStringLiteral("DELETE FROM addresses WHERE record = 100")));
    }
    ASSERT_TRUE(m_db.open(m_file));
    attach(SearchIndex::Build::Later);
    EXPECT_EQ(builtTo(addresses), QStringLiteral("0"));

    // Built now on the same connection, with progress over what was missing.
    EXPECT_EQ(attach(), 2 * (149 + 300));
    expectSameRows(addresses, {QStringLiteral("son"), QStringLiteral("café")});
}

TEST_F(SearchIndexTest, AnIndexLeftWithoutDetachingIsKeptWhileItMatchesTheDatabase)
{
    attach();
    const TableInfo& books = tableInfo(TableId::Books);
    ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title) VALUES('Narwhal')")));
    // Closed as a crash would.
    m_db.close();
    ASSERT_TRUE(m_db.open(m_file));
    EXPECT_EQ(attach(), 0);
    expectSameRows(books, {QStringLiteral("narwhal"), QStringLiteral("son")});
}

TEST_F(SearchIndexTest, ADatabaseOpenedThroughALinkKeepsItsIndexBesideTheFileItself)
{
    m_db.close();
    const QString link = m_dir.file(QStringLiteral("elsewhere.yvn"));
    ASSERT_TRUE(QFile::link(m_file, link));
    ASSERT_TRUE(m_db.open(link));
    EXPECT_EQ(attach(SearchIndex::Build::Later), 0);
    EXPECT_EQ(SearchIndex::fileOf(m_db), SearchIndex::fileFor(m_file));

    Database builder;
    ASSERT_TRUE(openSearchIndexBuilder(builder, link));
    finish(builder);
    expectSameRows(tableInfo(TableId::Books), {QStringLiteral("son"), QStringLiteral("café")});
    EXPECT_FALSE(QFile::exists(SearchIndex::fileFor(link)));
}
