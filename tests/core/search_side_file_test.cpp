// SPDX-License-Identifier: GPL-3.0-or-later
// The search side file only speeds searches up: whatever happens to it, saves go through and
// searches list the rows of a scan; and it is never trusted for a database it does not match.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/ListOrder.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexBuild.h"
#include "core/search/SearchQuery.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvex;

namespace {

// Compares searches that may use the side file with plain scans of the same database, after the
// side file or the database has been changed behind the program's back. The fixture fills 300
// books; attach() builds or reuses the index, save() changes rows through the connection, and
// expectTheScansRows() runs both kinds of search and wants equal lists. Which kind a search gets
// is asked of the connection each time, because a save can set the index aside. The connection
// must be open before attach(), and a new attach() is needed after it was closed.
const TableInfo& books()
{
    return tableInfo(TableId::Books);
}

QStringList records(Database& db, const SqlQuery& query)
{
    QStringList found;
    Statement st = db.prepare(query.sql, query.values);
    while (st.next())
        found << st.text(st.columnCount() - 1);
    EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
    return found;
}

// The books whose title holds `text`, as the connection searches them now.
QStringList titlesWith(Database& db, const QString& text)
{
    // The result lists record numbers, not titles, because records() reads the last column. The
    // index use is asked for on each call, so after a loss the same call turns into a scan.
    return records(db,
        buildSearchQuery(books(), 1, QStringLiteral("Sounds like"), text, {}, {},
            searchIndexUseFor(db, books())));
}

// Passes no index use, which makes this the yardstick for titlesWith().
QStringList scannedTitlesWith(Database& db, const QString& text)
{
    return records(db, buildSearchQuery(books(), 1, QStringLiteral("Sounds like"), text));
}

class SideFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_dir.file(QStringLiteral("data.yvn"));
        m_side = SearchIndex::fileFor(m_file);
        ASSERT_TRUE(OpenSystemDatabase(m_db, m_file).ok);
        Transaction transaction(m_db);
        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title, author) VALUES(?, ?)"),
                {QStringLiteral("Garden %1 %2").arg(i % 3 ? "party" : "walk").arg(i),
                    QStringLiteral("Author %1").arg(i % 7)}));
        ASSERT_TRUE(transaction.commit());
    }

    // Zeroes m_built first, so it stays 0 when no build progress is reported. m_lost is left alone
    // and adds up over several calls. A failed ASSERT leaves only this helper; the test itself
    // runs on.
    void attach()
    {
        m_built = 0;
        ASSERT_TRUE(attachSearchIndex(
            m_db, [this](qint64 done, qint64) { m_built = done; }, SearchIndex::Build::WhereStale,
            [this] { ++m_lost; }))
            << m_db.lastError().toStdString();
        ASSERT_EQ(searchIndexUseFor(m_db, books()), SearchIndexUse::Indexed);
    }

    // Closes as a crash would, without detaching, and starts again.
    void restart()
    {
        m_db.close();
        ASSERT_TRUE(m_db.open(m_file));
        attach();
    }

    // A save of the kinds a user makes: a new book, a changed one, a deleted one.
    void save()
    {
        // Record numbers are one above the loop counter in SetUp, so record 2 was "Garden party 1"
        // and record 4 "Garden walk 3". Repeated calls are fine: the updates write the same
        // titles, the delete finds nothing, and one more Narwhal is added.
        Transaction transaction(m_db);
        ASSERT_TRUE(transaction.isActive()) << m_db.lastError().toStdString();
        ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO books(title) VALUES('Narwhal garden')")))
            << m_db.lastError().toStdString();
        ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET title = 'Okapi' WHERE record = 2")));
        ASSERT_TRUE(m_db.exec(QStringLiteral("DELETE FROM books WHERE record = 4")));
        ASSERT_TRUE(transaction.commit()) << m_db.lastError().toStdString();
        // A single statement outside a transaction too.
        ASSERT_TRUE(
            m_db.exec(QStringLiteral("UPDATE books SET title = 'Walrus' WHERE record = 5")));
    }

    void expectTheScansRows()
    {
        // Covers titles that save() adds or changes as well as untouched ones. "walk 4" finds the
        // counters 42, 45 and 48, the multiples of three that begin with 4.
        for (const char* text : {"garden", "party", "narwhal", "okapi", "walrus", "walk 4"})
            EXPECT_EQ(titlesWith(m_db, QString::fromUtf8(text)),
                scannedTitlesWith(m_db, QString::fromUtf8(text)))
                << text;
    }

    test::TempFolder m_dir;
    QString m_file;
    QString m_side;
    Database m_db;
    int m_lost = 0;
    qint64 m_built = 0; // rows the last attach built
};

struct Damage
{
    const char* name;
    std::function<void(const QString& side)> apply;
};

void overwriteFrom(const QString& file, qint64 from)
{
    QFile side(file);
    ASSERT_TRUE(side.open(QIODevice::ReadWrite));
    // The fixed seed writes the same bytes on every run, so a failure can be repeated. The file
    // keeps its size, and the bytes before `from` stay as they were.
    std::mt19937 random(7);
    QByteArray bytes(side.size() - from, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = char(random());
    side.seek(from);
    side.write(bytes);
}

// The kinds differ in when they show. Damaged pages leave the first 16384 bytes, and with them the
// SQLite header, intact. A deleted or read-only file can still be used by a connection that
// already has it open, so those two bite mainly at the next start.
const Damage Damages[] = {
    {"truncated", [](const QString& side) { QFile::resize(side, QFile(side).size() / 3); }},
    {"random bytes", [](const QString& side) { overwriteFrom(side, 0); }},
    {"damaged pages", [](const QString& side) { overwriteFrom(side, 4 * 4096); }},
    {"deleted", [](const QString& side) { QFile::remove(side); }},
    {"read-only",
        [](const QString& side) {
            QFile::setPermissions(side, QFile::ReadOwner | QFile::ReadUser);
        }},
};

// The write-ahead log is folded into the side file first, so that damaging the file damages
// the index; the connection then reads it from the disk again.
void damage(Database& db, const QString& side, const Damage& how)
{
    // Pages still in the log would be read in place of the damaged ones. Freeing the page cache
    // afterwards matters for the same reason: cached pages would hide the damage.
    sqlite3_wal_checkpoint_v2(db.handle(), "search", SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    how.apply(side);
    sqlite3_db_release_memory(db.handle());
}

} // namespace

TEST_F(SideFileTest, SavesGoThroughAndSearchesListTheScansRowsWhateverHappensToTheSideFile)
{
    for (const Damage& how : Damages) {
        SCOPED_TRACE(how.name);
        // Every round starts from a newly built index, whatever the round before left on the disk.
        ASSERT_TRUE(
            attachSearchIndex(m_db, {}, SearchIndex::Build::FromScratch, [this] { ++m_lost; }));
        m_lost = 0;
        // Under a working connection ...
        damage(m_db, m_side, how);
        save();
        expectTheScansRows();
        // Zero is allowed because some damage goes unnoticed while the file is open, but a loss
        // must not be reported twice.
        EXPECT_LE(m_lost, 1);
        if (m_lost == 1) {
            EXPECT_EQ(searchIndexUseFor(m_db, books()), SearchIndexUse::Scan);
        }
        // ... and between two starts.
        detachSearchIndex(m_db);
        // Undoes the read-only round, so that attach() can write again. After the deleted round
        // there is no file to change.
        if (QFile::exists(m_side))
            QFile::setPermissions(m_side, QFile::ReadOwner | QFile::WriteOwner);
        attach();
        damage(m_db, m_side, how);
        m_db.close();
        ASSERT_TRUE(m_db.open(m_file));
        // Attaching may fail here without failing the test; the save and the searches after it
        // must work either way.
        if (attachSearchIndex(m_db, {}, SearchIndex::Build::WhereStale, [this] { ++m_lost; }))
            expectTheScansRows();
        save();
        expectTheScansRows();
        detachSearchIndex(m_db);
        QFile::setPermissions(m_side, QFile::ReadOwner | QFile::WriteOwner);
    }
}

TEST_F(SideFileTest, ADatabaseCopiedBackFromABackupIsNoticedAtTheNextStart)
{
    attach();
    detachSearchIndex(m_db);
    m_db.close();
    const QString backup = m_dir.file(QStringLiteral("monday.yvn"));
    ASSERT_TRUE(QFile::copy(m_file, backup));
    ASSERT_TRUE(m_db.open(m_file));
    attach();
    // Changes that leave the number of books and the highest record number as they were.
    ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET title = 'Okapi' WHERE record = 3")));
    ASSERT_TRUE(m_db.exec(QStringLiteral("UPDATE books SET title = 'Aardvark' WHERE record = 7")));
    EXPECT_EQ(titlesWith(m_db, QStringLiteral("okapi")), QStringList{"3"});
    detachSearchIndex(m_db);
    m_db.close();

    // QFile::copy does not overwrite, so the database goes first. The side file stays and still
    // describes the books with Okapi in them.
    ASSERT_TRUE(QFile::remove(m_file));
    ASSERT_TRUE(QFile::copy(backup, m_file));
    ASSERT_TRUE(m_db.open(m_file));
    attach();
    EXPECT_TRUE(titlesWith(m_db, QStringLiteral("okapi")).isEmpty());
    expectTheScansRows();
    // The first screen of a Title sort comes from the side file's sort keys too.
    const ListOrder byTitle{0, false};
    // The empty text lists every book, so the first five rows depend on the sort alone.
    const auto sorted = [&](SearchIndexUse use) {
        return records(m_db,
            buildSearchQuery(
                books(), 0, QStringLiteral("Sounds like"), QString(), {}, byTitle, use))
            .mid(0, 5);
    };
    EXPECT_EQ(sorted(searchIndexUseFor(m_db, books())), sorted(SearchIndexUse::Scan));
}

TEST_F(SideFileTest, AnEditByAnotherProgramIsNoticedAtTheNextStartOrTheNextSave)
{
    attach();
    m_db.close();
    // The sqlite3 shell where there is one, else another connection.
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    // The semicolon ends the statement for the shell; the other branch cuts it off with
    // chopped(1).
    const QString edit = QStringLiteral("UPDATE books SET title = 'Okapi' WHERE record = 3;");
    if (!shell.isEmpty()) {
        ASSERT_EQ(QProcess::execute(shell, {m_file, edit}), 0);
    } else {
        Database other;
        ASSERT_TRUE(other.open(m_file));
        ASSERT_TRUE(other.exec(edit.chopped(1)));
    }
    ASSERT_TRUE(m_db.open(m_file));
    attach();
    EXPECT_EQ(titlesWith(m_db, QStringLiteral("okapi")), QStringList{"3"});

    // Changed by another connection while this one works: its next save sets the side file
    // aside, and searches scan.
    {
        Database other;
        ASSERT_TRUE(other.open(m_file));
        ASSERT_TRUE(
            other.exec(QStringLiteral("UPDATE books SET title = 'Aardvark' WHERE record = 8")));
    }
    save();
    // The count was never reset, so 1 also means that the earlier attaches reported no loss.
    EXPECT_EQ(m_lost, 1);
    EXPECT_EQ(searchIndexUseFor(m_db, books()), SearchIndexUse::Scan);
    expectTheScansRows();
    attach();
    EXPECT_EQ(titlesWith(m_db, QStringLiteral("aardvark")), QStringList{"8"});
    expectTheScansRows();
}

TEST_F(SideFileTest, AProgramKilledDuringTheBuildGoesOnWhereItWas)
{
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    {
        Transaction transaction(m_db);
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(m_db.exec(QStringLiteral("INSERT INTO addresses(last) VALUES(?)"),
                {QStringLiteral("Jackson %1").arg(i)}));
        ASSERT_TRUE(transaction.commit());
    }
    // An SQLite connection must not be carried across fork(), so it is closed first and each
    // process opens its own.
    m_db.close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    // The child leaves through _exit, which skips the test framework and the destructors of
    // objects copied from the parent. Small steps with pauses give the parent time to catch the
    // build midway.
    if (child == 0) {
        // The whole program: its window's connection and its build, stepping on until killed.
        Database window;
        Database builder;
        if (!window.open(m_file) || !attachSearchIndex(window, {}, SearchIndex::Build::Later)
            || !openSearchIndexBuilder(builder, m_file))
            _exit(1);
        while (buildSearchIndexStep(builder, 1).result != SearchIndex::StepResult::Complete)
            usleep(2000);
        _exit(0);
    }
    ASSERT_TRUE(m_db.open(m_file, Database::OpenMode::ReadOnly));
    QString reached;
    // Polls for at most 5000 rounds. Until the child has written its state, `reached` is empty and
    // counts as 0.
    for (int wait = 0; wait < 5000 && reached.toInt() < 50; ++wait) {
        usleep(1000);
        if (attachSearchIndex(m_db))
            reached = m_db.scalar(
                QStringLiteral("SELECT built_to FROM search.search_state WHERE tablename = ?"),
                {addresses.sqlName});
        detachSearchIndex(m_db);
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the build ended before it was killed";
    ASSERT_GE(reached.toInt(), 50);
    m_db.close();

    ASSERT_TRUE(m_db.open(m_file));
    ASSERT_TRUE(attachSearchIndex(m_db, {}, SearchIndex::Build::Later));
    // At least, not exactly: the child may have got further between the last look and the kill.
    EXPECT_GE(m_db.scalar(QStringLiteral("SELECT built_to FROM search.search_state WHERE "
                                         "tablename = ?"),
                      {addresses.sqlName})
                  .toInt(),
        reached.toInt());
    Database builder;
    ASSERT_TRUE(openSearchIndexBuilder(builder, m_file));
    // The limit keeps a build that never completes from hanging the test.
    for (int step = 0; step < 100; ++step)
        if (buildSearchIndexStep(builder, 500).result == SearchIndex::StepResult::Complete)
            break;
    expectTheScansRows();
    // Matches Jackson 3, 30 to 39 and 300 to 399, 111 records on both sides of the kill point. The
    // last check makes sure the index was used, since two scans would agree as well.
    const SqlQuery viaIndex = buildSearchQuery(addresses, 0, QStringLiteral("Sounds like"),
        QStringLiteral("jackson 3"), {}, {}, searchIndexUseFor(m_db, addresses));
    EXPECT_EQ(records(m_db, viaIndex),
        records(m_db,
            buildSearchQuery(
                addresses, 0, QStringLiteral("Sounds like"), QStringLiteral("jackson 3"))));
    EXPECT_EQ(searchIndexUseFor(m_db, addresses), SearchIndexUse::Indexed);
}

TEST_F(SideFileTest, TheProgramsOwnChangesKeepTheIndexAcrossStarts)
{
    attach();
    save();
    ASSERT_TRUE(m_db.exec(QStringLiteral("VACUUM")));
    restart();
    // VACUUM rewrites the whole database file without changing a row, and restart() skips the
    // detach; neither may cause a rebuild.
    EXPECT_EQ(m_built, 0);
    expectTheScansRows();
}
