#include "dumps/DumpWalk.h"

#include "db/Database.h"
#include "dumps/TableDump.h"

#include <QFile>
#include <QSaveFile>

namespace quorvex {

namespace {

const QString couldNotCreate()
{
    return QStringLiteral("Could not create the output disk file");
}

const QString queryFailed()
{
    return QStringLiteral("The database query has failed to retrieve any data");
}

const QString couldNotWrite()
{
    return QStringLiteral("Could not write the output disk file");
}

// Reports why a table could not be dumped; true when it was written or had no rows.
bool reportDumpStatus(DumpStatus status, const DumpReport& report)
{
    switch (status) {
    case DumpStatus::Written:
    case DumpStatus::Empty:
        return true;
    case DumpStatus::NoColumns:
        report(
            StatusMessage::error(QStringLiteral("No columns found inside this table to process")));
        return false;
    case DumpStatus::QueryFailed:
        report(StatusMessage::error(queryFailed()));
        return false;
    case DumpStatus::OpenFailed:
        report(StatusMessage::error(couldNotCreate()));
        return false;
    case DumpStatus::WriteFailed:
        report(StatusMessage::error(couldNotWrite()));
        return false;
    }
    return false;
}

// The shared walk: the empty-list message, the per-table messages, and `dumpOne` for every
// ticked table. True when nothing failed.
bool walk(const QList<DumpEntry>& entries, const DumpReport& report,
    const std::function<bool(const QString&)>& dumpOne, const QString& finished)
{
    if (entries.isEmpty()) {
        report(StatusMessage::error(QStringLiteral("No tables inside this database to process")));
        return false;
    }
    bool allWritten = true;
    for (const DumpEntry& entry : entries) {
        if (!entry.checked) {
            report(StatusMessage::info(entry.table + QLatin1String(" not selected")));
            continue;
        }
        report(StatusMessage::info(QLatin1String("Currently processing ") + entry.table));
        if (!dumpOne(entry.table))
            allWritten = false;
    }
    report(StatusMessage::info(finished));
    return allWritten;
}

} // namespace

QString DumpFileName(const QString& tempDir, const QString& table, DumpFormat format)
{
    QString name = table;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return tempDir + name
        + (format == DumpFormat::Text ? QLatin1String("_Export.Csv")
                                      : QLatin1String("_Export.XML"));
}

bool DumpDatabaseToText(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report)
{
    auto dumpOne = [&](const QString& table) {
        QFile file(DumpFileName(tempDir, table, DumpFormat::Text));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            report(StatusMessage::error(couldNotCreate()));
            return false;
        }
        DumpStatus status = WriteTableAsText(db, table, file);
        file.close();
        if (status == DumpStatus::Written && file.error() != QFileDevice::NoError)
            status = DumpStatus::WriteFailed;
        return reportDumpStatus(status, report);
    };
    return walk(entries, report, dumpOne, QStringLiteral("Finished dumping seelcted tables"));
}

bool ProcessTableToXML(
    const Database& db, const QString& table, const QString& tempDir, const DumpReport& report)
{
    // Written beside the old file and moved over it at the end, so a failed dump never
    // leaves half a document behind.
    QSaveFile file(DumpFileName(tempDir, table, DumpFormat::Xml));
    DumpStatus status = WriteTableAsXml(db, table,
        [&file]() -> QIODevice* { return file.open(QIODevice::WriteOnly) ? &file : nullptr; });
    if (status == DumpStatus::Written && !file.commit())
        status = DumpStatus::WriteFailed;
    return reportDumpStatus(status, report);
}

bool DumpDatabaseToXML(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report)
{
    auto dumpOne
        = [&](const QString& table) { return ProcessTableToXML(db, table, tempDir, report); };
    return walk(entries, report, dumpOne, QStringLiteral("Finished dumping selected tables"));
}

} // namespace quorvex
