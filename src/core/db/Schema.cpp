// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/Schema.h"

#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>

namespace quorvex {

namespace {
// clang-format off
// Kept exactly as written: stored files have been created by these statements.
constexpr std::array<const char*, 10> Statements = {
    "CREATE TABLE IF NOT EXISTS addresses(title TEXT, first TEXT, middle TEXT, last TEXT, company TEXT, category TEXT, owner TEXT, pobox TEXT, street TEXT, suburb TEXT, city TEXT, state TEXT, postcode TEXT, country TEXT, hprivate TEXT, hprefix TEXT, home TEXT, wprivate TEXT, wprefix TEXT, work TEXT, fprivate TEXT, fprefix TEXT, fax TEXT, oprivate TEXT, oprefix TEXT, other TEXT, mprivate TEXT, mobile TEXT, pager TEXT, email TEXT, aol TEXT, icq TEXT, yahoo TEXT, msn TEXT, jabber TEXT, homepage TEXT, otherweb TEXT, spouse TEXT, birthday TEXT, child1 TEXT, child2 TEXT, child3 TEXT, child4 TEXT, child5 TEXT, child6 TEXT, misc1 TEXT, misc2 TEXT, misc3 TEXT, misc4 TEXT, misc5 TEXT, misc6 TEXT, misc7 TEXT, notes TEXT, photo TEXT, displayformat TEXT, displayas TEXT, custom TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS emails(item TEXT, sent TEXT, loaned TEXT, due TEXT, returned TEXT, body TEXT, lendlink TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS batteries(size TEXT, type TEXT, brand TEXT, voltage TEXT, manufacturer TEXT, manuweb TEXT, rechargeable TEXT, lifetime TEXT, picture TEXT, note TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS books(title TEXT, author TEXT, authorweb TEXT, publisher TEXT, published TEXT, publisherweb TEXT, nopages TEXT, binding TEXT, barcode TEXT, isbn TEXT, series TEXT, category TEXT, comment TEXT, picture TEXT, rating TEXT, owner TEXT, status TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS documents(added TEXT, lastrun TEXT, docnum TEXT, title TEXT, owner TEXT, active TEXT, category TEXT, subcategory TEXT,note TEXT, filename TEXT, directory TEXT, filesize TEXT, md5 TEXT CONSTRAINT md5 UNIQUE, created TEXT, accessed TEXT, modified TEXT, readonly TEXT, archive TEXT, system TEXT, hidden TEXT, normal TEXT, deleted TEXT, record INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS gadgets(item TEXT, owner TEXT, category TEXT, room TEXT, gnote TEXT, picture TEXT, supplier TEXT, quantity TEXT, price TEXT, purchased TEXT, installed TEXT, batteryid TEXT, status TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS inventory(itemname TEXT, supplier TEXT, manufacturer TEXT, modelno TEXT, serialno TEXT, category TEXT, boughton TEXT, paidby TEXT, boughtby TEXT, active TEXT, cost TEXT, resale TEXT, delivery TEXT, tax TEXT, warranty TEXT, location TEXT, owner TEXT, condition TEXT, picture TEXT, comment TEXT, doclink TEXT, status TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS lending(itemname TEXT, borrower TEXT, duedate TEXT, borrowedon TEXT, borrowedfrom TEXT, returnedon TEXT, returnedto TEXT, location TEXT, condition TEXT, itemtype TEXT, note TEXT, loaneeid TEXT, itemid TEXT, status TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS recipes(title TEXT, category TEXT, serves TEXT, addedon TEXT, owner TEXT, author TEXT, source TEXT, homepage TEXT, ecategory TEXT, miscellaneous TEXT, ingredients TEXT, instructions TEXT, nutrition TEXT, shopping TEXT, photo TEXT, note TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
    "CREATE TABLE IF NOT EXISTS shopping(item TEXT, category TEXT, brand TEXT, manufacturer TEXT, boughtfrom TEXT, boughton TEXT, quantity TEXT, units TEXT, weight TEXT, aisle TEXT, price TEXT, discount TEXT, total TEXT, note TEXT, picture TEXT, deleted TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)",
};

// The master list walks each table in the order of its sort column.
constexpr std::array<std::pair<const char*, const char*>, 9> ListIndexes = {{
    {"addresses_by_displayas", "CREATE INDEX IF NOT EXISTS addresses_by_displayas ON addresses(displayas)"},
    {"batteries_by_brand", "CREATE INDEX IF NOT EXISTS batteries_by_brand ON batteries(brand)"},
    {"books_by_title", "CREATE INDEX IF NOT EXISTS books_by_title ON books(title)"},
    {"documents_by_title", "CREATE INDEX IF NOT EXISTS documents_by_title ON documents(title)"},
    {"gadgets_by_item", "CREATE INDEX IF NOT EXISTS gadgets_by_item ON gadgets(item)"},
    {"inventory_by_itemname", "CREATE INDEX IF NOT EXISTS inventory_by_itemname ON inventory(itemname)"},
    {"lending_by_itemname", "CREATE INDEX IF NOT EXISTS lending_by_itemname ON lending(itemname)"},
    {"recipes_by_title", "CREATE INDEX IF NOT EXISTS recipes_by_title ON recipes(title)"},
    {"shopping_by_item", "CREATE INDEX IF NOT EXISTS shopping_by_item ON shopping(item)"},
}};
// clang-format on

const QString OpenErrorTitle = QStringLiteral("Database open error");
} // namespace

// The view looks into a constant with static storage, so a caller may keep it as long as the
// program runs.
std::span<const char* const> schemaStatements()
{
    return Statements;
}

// Finds the CREATE statement by its exact, case-sensitive beginning and takes the first word of
// each column definition. The opening bracket is part of what is compared, so "book" does not
// match the statement for "books". A name outside the ten tables gives an empty list.
QStringList schemaColumns(const QString& sqlTable)
{
    const QString prefix
        = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + sqlTable + QLatin1Char('(');
    for (const char* statement : Statements) {
        const QString sql = QString::fromLatin1(statement);
        if (!sql.startsWith(prefix))
            continue;
        QStringList columns;
        // What is left is the text between the outer brackets: the prefix has taken the opening
        // one, and the last character, the closing one, is cut off.
        const QString body = sql.mid(prefix.size(), sql.size() - prefix.size() - 1);
        // Splitting at commas works because no column definition holds one itself; a type or
        // constraint with a comma would show up as an extra column. Trimming covers both spellings
        // in use, with and without a space after the comma. For example "md5 TEXT CONSTRAINT md5
        // UNIQUE" gives md5.
        for (const QString& definition : body.split(QLatin1Char(',')))
            columns << definition.trimmed().section(QLatin1Char(' '), 0, 0);
        return columns;
    }
    return {};
}

namespace {

// Cuts the table name out of a CREATE TABLE statement: it starts 7 characters, the length of
// "EXISTS ", after that word and ends before the bracket. "CREATE TABLE IF NOT EXISTS books(title
// ..." gives "books".
QString tableOf(const char* statement)
{
    const QString sql = QString::fromLatin1(statement);
    const qsizetype from = sql.indexOf(QLatin1String("EXISTS ")) + 7;
    return sql.mid(from, sql.indexOf(QLatin1Char('('), from) - from);
}

// A result whose ok and createdNew keep their default of false; the title is the same for every
// failure.
OpenResult failed(const QString& message, const QString& reason, const QString& file)
{
    OpenResult result;
    result.title = OpenErrorTitle;
    result.message = message;
    result.reason = reason;
    result.file = file;
    return result;
}

OpenResult opened(const QString& file, bool createdNew)
{
    OpenResult result;
    result.ok = true;
    result.file = file;
    result.createdNew = createdNew;
    return result;
}

} // namespace

// Compares the names the file has with those in the CREATE statements and runs only the statements
// whose table is absent. A table that exists with other columns counts as present and is not
// altered.
void createMissingTables(Database& db)
{
    QStringList existing;
    // SQLite ignores case in table names, while the list search below does not. The names in the
    // CREATE statements are lower case, so the file's names are brought to the same form.
    for (const QString& name : db.tableNames())
        existing << name.toLower();
    QList<const char*> missing;
    for (const char* statement : Statements)
        if (!existing.contains(tableOf(statement)))
            missing << statement;
    if (missing.isEmpty())
        return;
    // One transaction: a file another program keeps locked costs one wait, not one per table.
    Transaction transaction(db);
    if (!transaction.isActive())
        return; // as a failed statement: the later queries of those tables report it
    // Results are not checked one by one. IF NOT EXISTS makes a statement harmless when another
    // program has added the table since the names were read.
    for (const char* statement : missing)
        db.exec(QString::fromLatin1(statement));
    // A new file gets its identity with its tables; an older one when it first needs one.
    ensureDatabaseIdentity(db);
    // user_version is part of the database file and follows the transaction, so the new identity
    // and the new tables are stored together.
    transaction.commit();
}

// Works like createMissingTables, but for indexes. An index whose table the file lacks stays
// missing, so for such a file the transaction is opened again on each call.
void createMissingListIndexes(Database& db)
{
    QStringList existing;
    Statement names
        = db.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type='index'"));
    // Stepping to the end finishes the query and gives up its read lock before the transaction
    // below begins, although the statement object lives until the function returns.
    while (names.next())
        existing << names.text(0);
    QList<const char*> missing;
    for (const auto& [name, statement] : ListIndexes)
        if (!existing.contains(QLatin1String(name)))
            missing << statement;
    if (missing.isEmpty())
        return;
    Transaction transaction(db);
    if (!transaction.isActive())
        return; // a read-only or locked file is listed without them, only slower
    for (const char* statement : missing)
        db.exec(QString::fromLatin1(statement)); // a table the file lacks has no index to make
    transaction.commit();
}

// Without a reason the file is left out as well. With one, the text is the message, an empty line,
// the reason with a colon, and the file on a line of its own.
QString OpenResult::text() const
{
    if (reason.isEmpty())
        return message;
    return message + QStringLiteral("\n\n") + reason + QStringLiteral(":\n") + file;
}

// Makes sure the file exists and can be written, opens it on a connection of its own, fills in
// tables and indexes, and only then hands the connection to db. On failure db is not touched.
// Tables that could not be added do not make the result a failure.
OpenResult OpenSystemDatabase(Database& db, const QString& databaseFile)
{
    // Looked at before anything below runs, because creating the tables leaves the file neither
    // missing nor empty. A file of zero bytes counts as new.
    const QFileInfo before(databaseFile);
    const bool createdNew = !before.exists() || before.size() == 0;
    {
        // Opening for reading and writing creates a missing file, which the ExistingOnly open
        // below relies on. The block closes it again before SQLite opens it: on Unix, closing any
        // handle of a file drops the locks the process holds on it.
        QFile file(databaseFile);
        if (!file.open(QIODevice::ReadWrite))
            return failed(QStringLiteral("There was a serious problem attempting to open the "
                                         "system database, try another one"),
                file.error() == QFileDevice::PermissionsError
                    ? QStringLiteral("There is no permission to read and write the file")
                    : file.errorString(),
                databaseFile);
    }
    Database connection;
    if (!connection.open(databaseFile, Database::OpenMode::ExistingOnly))
        return failed(QStringLiteral("There was a serious problem attempting to connect to the "
                                     "system database, try another one"),
            describeSqliteFailure(connection.lastOpenErrorCode(), connection.lastError()),
            databaseFile);
    // Tables come first, since an index can only be made on a table that exists.
    createMissingTables(connection);
    createMissingListIndexes(connection);
    db = std::move(connection);
    return opened(databaseFile, createdNew);
}

// Follows OpenSystemDatabase without its first steps: the file must already exist, and no tables
// are added, so a file chosen by the user gains only list indexes, for the tables it has. For that
// reason createdNew is false here in every case.
OpenResult OpenNewDatabase(Database& db, const QString& file)
{
    Database connection;
    if (!connection.open(file, Database::OpenMode::ExistingOnly))
        return failed(
            QStringLiteral("There was a serious problem attempting to open your database, try "
                           "another one"),
            describeSqliteFailure(connection.lastOpenErrorCode(), connection.lastError()), file);
    createMissingListIndexes(connection);
    db = std::move(connection);
    return opened(file, false);
}

} // namespace quorvex
