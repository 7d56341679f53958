#include "documents/BatchImport.h"

#include "catalog/TableCatalog.h"
#include "db/Database.h"
#include "documents/CategoryRule.h"
#include "documents/DocumentFile.h"
#include "forms/RecordSql.h"
#include "prefs/Preferences.h"
#include "text/Dates.h"
#include "text/TextUtils.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <deque>

namespace quorvex {

using namespace Qt::StringLiterals;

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

QStringList batchRecordValues(
    const QString& path, const Preferences& prefs, QDate today, const QDateTime& now)
{
    const DocumentFile file = readDocumentFile(path);
    const auto categories = categoriesFor(prefs, file.directory);
    const auto flag = [](bool set) { return set ? u"1"_s : u"0"_s; };
    return {formatDate(today), u"00/00/0000"_s, documentNumber(now), documentTitle(file.fileName),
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
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (!canonical.isEmpty())
        m_excluded << canonical;
}

void BatchImport::say(StatusMessage text)
{
    if (message)
        message(text);
}

BatchImportSummary BatchImport::run(const QString& root)
{
    m_summary = {};
    Transaction transaction(m_db);
    if (!transaction.isActive()) {
        m_summary.failure = m_db.lastError();
        return m_summary;
    }
    QString start = root;
    while (start.size() > 1 && start.endsWith(QLatin1Char('/')))
        start.chop(1);
    std::deque<QString> queue{QFileInfo(start).absoluteFilePath()};
    while (!queue.empty() && !m_summary.cancelled) {
        const QString folder = queue.front();
        queue.pop_front();
        if (m_excluded.contains(QFileInfo(folder).canonicalFilePath()))
            continue;
        const QString directory = folder.endsWith(QLatin1Char('/')) ? folder : folder + u'/';
        QDirIterator entries(
            folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            if (entry.isDir()) {
                // A symlinked folder is never entered: no loops, no tree outside the scan.
                if (!entry.isSymLink())
                    queue.push_back(directory + entry.fileName());
                continue;
            }
            if (!entry.isFile()) // FIFOs, sockets and devices are never opened
                continue;
            ++m_summary.files;
            processFile(directory, entry.fileName());
            if (progress && !progress(m_summary.files, folder)) {
                m_summary.cancelled = true;
                break;
            }
        }
    }
    if (!transaction.commit()) {
        m_summary.failure = m_db.lastError();
        m_summary.added = m_summary.moved = 0;
        return m_summary;
    }
    m_summary.committed = true;
    return m_summary;
}

void BatchImport::processFile(const QString& directory, const QString& fileName)
{
    const QString path = directory + fileName;
    const QStringList values
        = batchRecordValues(path, m_prefs, m_today, QDateTime::currentDateTime());
    const QString& title = values[3];
    const QString& md5 = values[12];
    if (md5.isEmpty()) {
        const Fingerprint print = fingerprintFile(path);
        if (print.state == Fingerprint::State::Missing) {
            ++m_summary.errors;
            say(StatusMessage::error(path + u" vanished during the scan"_s));
            return;
        }
        if (print.state == Fingerprint::State::Unreadable) {
            ++m_summary.unreadable;
            say(StatusMessage::error(u"Could not read "_s + path));
        }
        // The empty fingerprint is nobody's identity: such a file is stored only while no
        // record holds it, and never moves or counts as a copy.
        if (!m_db.scalar(u"SELECT record FROM documents WHERE md5=''"_s).isEmpty()) {
            ++m_summary.notFingerprinted;
            return;
        }
    } else {
        Statement st = m_db.prepare(
            u"SELECT record, filename, directory, title FROM documents WHERE md5=?"_s, {md5});
        if (st.next()) {
            const QString record = st.text(0);
            const QString storedPath = st.text(2) + st.text(1);
            const QString storedTitle = st.text(3);
            st = Statement();
            if (storedPath == path) {
                ++m_summary.known;
                return;
            }
            if (QFileInfo(storedPath).isFile()) {
                ++m_summary.copies;
                m_summary.copyList
                    << u"%1 is a copy of [%2] (record %3)"_s.arg(path, storedTitle, record);
                return;
            }
            if (!m_db.exec(u"UPDATE documents SET filename=?, directory=? WHERE record=?"_s,
                    {fileName, directory, record})) {
                ++m_summary.errors;
                say(StatusMessage::error(m_db.lastError()));
                return;
            }
            ++m_summary.moved;
            say(StatusMessage::info(u"Old document updated to ["_s + title + u"]"_s));
            return;
        }
        if (st.failed()) {
            ++m_summary.errors;
            say(StatusMessage::error(st.errorText()));
            return;
        }
    }
    const TableInfo& table = tableInfo(TableId::Documents);
    RecordValues record = emptyRecord(table);
    for (int i = 0; i < values.size(); ++i)
        record[i] = values[i];
    const SaveResult saved = insertRecord(m_db, table, record);
    if (!saved.ok) {
        ++m_summary.errors;
        say(StatusMessage::error(saved.error));
        return;
    }
    ++m_summary.added;
    say(StatusMessage::info(u"New document ["_s + title + u"]"_s));
}

} // namespace quorvex
