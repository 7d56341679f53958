// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/BatchImport.h"

#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/documents/CategoryRule.h"
#include "core/documents/DocumentFile.h"
#include "core/prefs/Preferences.h"
#include "core/text/Dates.h"
#include "core/text/TextUtils.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <deque>
#include <dirent.h>
#include <sqlite3.h>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// A statement compiled once and run again for every file, with text values.
class CachedStatement final
{
public:
    // The persistent flag tells SQLite that the statement will be kept and reused. After a failure
    // the handle is null, and isValid() has to be asked before run() or text().
    CachedStatement(sqlite3* db, const char* sql)
        : m_db(db)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr)
            != SQLITE_OK)
            m_stmt = nullptr;
    }
    ~CachedStatement() { sqlite3_finalize(m_stmt); }
    CachedStatement(const CachedStatement&) = delete;
    CachedStatement& operator=(const CachedStatement&) = delete;

    bool isValid() const { return m_stmt != nullptr; }
    // The text belongs to the connection and tells of its latest call, so it has to be read before
    // another statement runs.
    QString error() const { return QString::fromUtf8(sqlite3_errmsg(m_db)); }

    // Binds the values and takes the first step: SQLITE_ROW, SQLITE_DONE or an error code.
    int run(const QStringList& values)
    {
        // SQLite refuses new values for a statement that has been stepped and not reset. The old
        // values survive the reset, so each call passes the full set.
        sqlite3_reset(m_stmt);
        for (int i = 0; i < values.size(); ++i) {
            const QByteArray utf8 = values[i].toUtf8();
            sqlite3_bind_text(m_stmt, i + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        return sqlite3_step(m_stmt);
    }
    // Copies the column out of the current row; call it after run() gave SQLITE_ROW and before
    // done().
    QString text(int column) const
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column)),
            sqlite3_column_bytes(m_stmt, column));
    }
    // Lets go of the read lock and the row.
    void done() { sqlite3_reset(m_stmt); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

} // namespace

// The three statements of one import run, compiled together on the same connection. processFile
// looks a file up by fingerprint with find, then uses either insert or move, or neither.
struct BatchImport::Statements
{
    explicit Statements(sqlite3* db)
        : find(db, "SELECT record, filename, directory, title FROM documents WHERE md5=?")
        , insert(db,
              "INSERT INTO documents(added, lastrun, docnum, title, owner, active, category, "
              "subcategory, note, filename, directory, filesize, md5, created, accessed, modified, "
              "readonly, archive, system, hidden, normal, deleted) "
              "VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)")
        , move(db, "UPDATE documents SET filename=?, directory=? WHERE record=?")
    { }
    bool isValid() const { return find.isValid() && insert.isValid() && move.isValid(); }
    QString error() const { return find.error(); }

    CachedStatement find;
    CachedStatement insert;
    CachedStatement move;
};

// The counts need not add up to the number of files. A file already stored at its own path appears
// in none of them, and an unreadable file that still gets a record counts as both unreadable and
// new.
QString BatchImportSummary::line() const
{
    QString text = cancelled ? u"Batch import cancelled after %1 files: "_s.arg(files)
                             : u"Batch import of %1 files: "_s.arg(files);
    text += u"%1 new, %2 moved, %3 copies skipped, %4 unreadable, %5 errors"_s.arg(added)
                .arg(moved)
                .arg(copies)
                .arg(unreadable)
                .arg(errors);
    if (notFingerprinted > 0)
        text += u", %1 without a fingerprint skipped"_s.arg(notFingerprinted);
    if (!failure.isEmpty())
        text += u" (nothing stored: "_s + failure + u")"_s;
    return text;
}

// The values stand in the order of the 22 columns of the INSERT statement, and processFile picks
// title, file name, directory and fingerprint by their positions 3, 9, 10 and 12. A change of
// order has to be made in all three places.
QStringList batchRecordValues(
    const QFileInfo& info, const Preferences& prefs, QDate today, const QString& documentNumber)
{
    const DocumentFile file = readDocumentFile(info);
    const auto categories = categoriesFor(prefs, file.directory);
    const auto flag = [](bool set) { return set ? u"1"_s : u"0"_s; };
    return {formatDate(today), u"00/00/0000"_s, documentNumber, documentTitle(file.fileName),
        importOwner(prefs).value_or(QString()), u"Yes"_s,
        categories ? categories->category : QString(),
        categories ? categories->subcategory.value_or(QString()) : QString(),
        u"Batch imported document"_s, file.fileName, file.directory, ByteCalc(file.size, 2),
        file.fingerprint.md5, formatDate(file.created), formatDate(file.accessed),
        formatDate(file.modified), flag(file.readOnly), flag(file.archive), flag(file.system),
        flag(file.hidden), flag(file.normal), u"No"_s};
}

BatchImport::BatchImport(Database& db, const Preferences& prefs, QDate today)
    : m_db(db)
    , m_prefs(prefs)
    , m_today(today)
{ }

void BatchImport::exclude(const QString& folder)
{
    // The canonical path has links and ".." resolved, and run() compares folders in the same form.
    // A folder that does not exist has an empty canonical path; keeping that would exclude any
    // folder that vanishes during a scan.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        m_excluded << canonical;
}

void BatchImport::say(StatusMessage text)
{
    if (message)
        message(text);
}

// Walks the tree folder by folder with a queue instead of recursion, nearest folders first, and
// hands each file to processFile. Everything is stored in one transaction. An early return leaves
// committed false and failure set.
BatchImportSummary BatchImport::run(const QString& root)
{
    m_summary = {};
    Transaction transaction(m_db);
    if (!transaction.isActive()) {
        m_summary.failure = m_db.lastError();
        return m_summary;
    }
    // Declared after the transaction, so the statements are finalised before the transaction
    // object is destroyed.
    Statements sql(m_db.handle());
    if (!sql.isValid()) {
        m_summary.failure = sql.error();
        return m_summary;
    }
    QString start = root;
    // "/home/docs//" becomes "/home/docs", while the root "/" keeps its only slash.
    while (start.size() > 1 && start.endsWith(QLatin1Char('/')))
        start.chop(1);
    std::deque<QString> queue{QFileInfo(start).absoluteFilePath()};
    while (!queue.empty() && !m_summary.cancelled) {
        const QString folder = queue.front();
        queue.pop_front();
        // Ends in a slash so that names can be appended directly; only the root folder has one
        // already.
        const QString directory = folder.endsWith(QLatin1Char('/')) ? folder : folder + u'/';
        // A data folder in use holds the program's lock file: its pictures, preferences and
        // database are not documents.
        if (m_excluded.contains(QFileInfo(folder).canonicalFilePath())
            || QFileInfo::exists(directory + QLatin1String(AppPaths::LockFileName)))
            continue;
        // The folder is read by its bytes: a name that is not valid UTF-8 has no QString that
        // spells it back, and it is reported instead of being passed over unseen.
        DIR* listing = ::opendir(QFile::encodeName(folder).constData());
        if (!listing)
            continue;
        while (const dirent* raw = ::readdir(listing)) {
            const QByteArray rawName(raw->d_name);
            if (rawName == "." || rawName == "..")
                continue;
            const QString name = QFile::decodeName(rawName);
            // Regular files are taken as listed; the one stat of a file is made while reading
            // its facts. Links and unknown kinds are looked at first.
            const bool listedRegular = raw->d_type == DT_REG;
            const QFileInfo entry(directory + name);
            if (QFile::encodeName(name) != rawName) {
                ++m_summary.files;
                ++m_summary.unreadable;
                say(StatusMessage::error(
                    u"Could not read "_s + directory + name + u" (its name is not valid UTF-8)"_s));
            } else if (listedRegular) {
                ++m_summary.files;
                processFile(sql, entry);
            } else if (entry.isDir()) {
                // A symlinked folder is never entered: no loops, no tree outside the scan.
                if (!entry.isSymLink())
                    queue.push_back(directory + name);
                // Folders are not counted and do not reach the progress call below.
                continue;
            } else if (entry.isFile()) { // FIFOs, sockets, devices and broken links are skipped
                ++m_summary.files;
                processFile(sql, entry);
            } else {
                continue;
            }
            // Asked once per counted file. Leaving by break instead of return still closes the
            // listing and reaches the commit, so a cancelled import keeps what it has stored so
            // far.
            if (progress && !progress(m_summary.files, folder)) {
                m_summary.cancelled = true;
                break;
            }
        }
        ::closedir(listing);
    }
    if (!transaction.commit()) {
        m_summary.failure = m_db.lastError();
        // Nothing was stored, so nothing was added or moved. The other counts describe what the
        // scan saw and stay.
        m_summary.added = m_summary.moved = 0;
        return m_summary;
    }
    m_summary.committed = true;
    return m_summary;
}

// The number is worked out again only when the clock shows another second, so files handled within
// the same second share it. The reference shows the new number after such a change.
const QString& BatchImport::currentDocumentNumber()
{
    const qint64 second = QDateTime::currentSecsSinceEpoch();
    if (second != m_numberSecond) {
        m_numberSecond = second;
        m_number = documentNumber(QDateTime::fromSecsSinceEpoch(second));
    }
    return m_number;
}

void BatchImport::processFile(Statements& sql, const QFileInfo& file)
{
    const QString path = file.filePath();
    const QStringList values = batchRecordValues(file, m_prefs, m_today, currentDocumentNumber());
    const QString& fileName = values[9];
    const QString& directory = values[10];
    const QString& title = values[3];
    const QString& md5 = values[12];
    if (md5.isEmpty()) {
        // The file is fingerprinted again to learn why there is no value. Only a missing file ends
        // here; an unreadable one is reported and goes on to the lookup with the empty
        // fingerprint.
        const Fingerprint print = fingerprintFile(path);
        // A file removed between the listing and the reading could not be read; it is not
        // stored, which is not a failure of the import.
        if (print.state == Fingerprint::State::Missing) {
            ++m_summary.unreadable;
            say(StatusMessage::error(path + u" vanished during the scan"_s));
            return;
        }
        if (print.state == Fingerprint::State::Unreadable) {
            ++m_summary.unreadable;
            say(StatusMessage::error(u"Could not read "_s + path));
        }
    }
    // The empty fingerprint is nobody's identity: such a file is stored only while no record
    // holds it, and never moves or counts as a copy.
    const int found = sql.find.run({md5});
    if (found == SQLITE_ROW) {
        // The texts are copied before done() lets go of the row they come from.
        const QString record = sql.find.text(0);
        const QString storedPath = sql.find.text(2) + sql.find.text(1);
        const QString storedTitle = sql.find.text(3);
        sql.find.done();
        // The md5 column is UNIQUE and the empty text counts as a value there, unlike NULL, so a
        // second such record could not be inserted.
        if (md5.isEmpty()) {
            ++m_summary.notFingerprinted;
            return;
        }
        if (storedPath == path) {
            ++m_summary.known;
            return;
        }
        // A folder that now has the stored name does not count as the old document.
        if (QFileInfo(storedPath).isFile()) {
            ++m_summary.copies;
            m_summary.copyList << u"%1 is a copy of [%2] (record %3)"_s.arg(
                path, storedTitle, record);
            return;
        }
        // Only the place changes; the record keeps its title, categories and other fields.
        if (sql.move.run({fileName, directory, record}) != SQLITE_DONE) {
            ++m_summary.errors;
            say(StatusMessage::error(sql.move.error()));
            sql.move.done();
            return;
        }
        sql.move.done();
        ++m_summary.moved;
        say(StatusMessage::info(u"Old document updated to ["_s + title + u"]"_s));
        return;
    }
    sql.find.done();
    // Neither a row nor a clean end means the lookup itself failed. Whether the file is known
    // stays open, so nothing is inserted.
    if (found != SQLITE_DONE) {
        ++m_summary.errors;
        say(StatusMessage::error(sql.find.error()));
        return;
    }
    const int inserted = sql.insert.run(values);
    // Taken before the statement is reset, while the insert is still the connection's latest call.
    const QString error = inserted == SQLITE_DONE ? QString() : sql.insert.error();
    sql.insert.done();
    if (!error.isEmpty()) {
        // The failure costs this file only: the scan goes on within the same transaction.
        ++m_summary.errors;
        say(StatusMessage::error(error));
        return;
    }
    ++m_summary.added;
    say(StatusMessage::info(u"New document ["_s + title + u"]"_s));
}

} // namespace quorvex
