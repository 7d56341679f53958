// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/dumps/DumpWalk.h"

#include "core/db/Database.h"
#include "core/dumps/SpreadsheetCsv.h"
#include "core/dumps/TableDump.h"

#include <QSaveFile>
#include <QSet>

namespace quorvex {

namespace {

const QString queryFailed()
{
    return QStringLiteral("The database query has failed to retrieve any data");
}

// How writing one file went, with the system's reason for a failure.
struct Outcome
{
    DumpStatus status;
    QString reason;
};

// Reports why a table could not be dumped; true when it was written or had no rows. Failures
// of the file name it and the system's reason.
bool reportOutcome(const Outcome& outcome, const QString& fileName, const DumpReport& report)
{
    auto fileFailure = [&](const char* what) {
        return StatusMessage::error(QLatin1String(what) + QLatin1Char(' ') + fileName
            + QStringLiteral(": ") + outcome.reason);
    };
    switch (outcome.status) {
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
        report(fileFailure("Could not create the output disk file"));
        return false;
    case DumpStatus::WriteFailed:
        report(fileFailure("Could not write the output disk file"));
        return false;
    }
    return false;
}

// Moves a completely written file over the old one; anything else leaves the old one.
Outcome finish(DumpStatus status, QSaveFile& file)
{
    if (status == DumpStatus::OpenFailed)
        return {status, file.errorString()};
    if (status != DumpStatus::Written) {
        const QString reason = file.errorString(); // cancelling replaces it
        file.cancelWriting();
        return {status, reason};
    }
    if (!file.commit())
        return {DumpStatus::WriteFailed, file.errorString()};
    return {status, {}};
}

// The shared walk: the empty-list message, the per-table messages, and `dumpOne` for every
// ticked table with its output file. True when nothing failed.
bool walk(const QList<DumpEntry>& entries, const QString& tempDir, DumpFormat format,
    const DumpReport& report, const std::function<bool(const QString&, const QString&)>& dumpOne,
    const QString& finished)
{
    if (entries.isEmpty()) {
        report(StatusMessage::error(QStringLiteral("No tables inside this database to process")));
        return false;
    }
    QStringList tables;
    for (const DumpEntry& entry : entries)
        tables << entry.table;
    const QStringList files = DumpFileNames(tempDir, tables, format);
    bool allWritten = true;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const DumpEntry& entry = entries[i];
        if (!entry.checked) {
            report(StatusMessage::info(entry.table + QLatin1String(" not selected")));
            continue;
        }
        report(StatusMessage::info(QLatin1String("Currently processing ") + entry.table));
        if (!dumpOne(entry.table, files[i]))
            allWritten = false;
    }
    report(StatusMessage::info(finished));
    return allWritten;
}

QString suffixOf(DumpFormat format)
{
    switch (format) {
    case DumpFormat::Text:
        return QStringLiteral("_Export.Csv");
    case DumpFormat::Xml:
        return QStringLiteral("_Export.XML");
    case DumpFormat::SpreadsheetCsv:
        break;
    }
    return QStringLiteral(".csv");
}

// Writes one table into a file through `write`, beside the old file and moved over it at the
// end, as the XML dump does.
bool dumpStreamed(const Database& db, const QString& table, const QString& fileName,
    const DumpReport& report,
    const std::function<DumpStatus(const Database&, const QString&, QIODevice&)>& write)
{
    QSaveFile file(fileName);
    const DumpStatus status
        = file.open(QIODevice::WriteOnly) ? write(db, table, file) : DumpStatus::OpenFailed;
    return reportOutcome(finish(status, file), fileName, report);
}

QString safeStem(const QString& table)
{
    QString name = table;
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    name.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return name;
}

} // namespace

QString DumpFileName(const QString& tempDir, const QString& table, DumpFormat format)
{
    return tempDir + safeStem(table) + suffixOf(format);
}

QStringList DumpFileNames(const QString& tempDir, const QStringList& tables, DumpFormat format)
{
    // Names kept as they are come first, so they never move because of a changed one.
    QSet<QString> taken;
    for (const QString& table : tables)
        if (safeStem(table) == table)
            taken.insert(table);
    QStringList files;
    for (const QString& table : tables) {
        QString stem = safeStem(table);
        if (stem != table) {
            const QString base = stem;
            for (int n = 2; taken.contains(stem); ++n)
                stem = base + QLatin1Char('-') + QString::number(n);
            taken.insert(stem);
        }
        files << tempDir + stem + suffixOf(format);
    }
    return files;
}

bool DumpDatabaseToText(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report)
{
    auto dumpOne = [&](const QString& table, const QString& fileName) {
        return dumpStreamed(db, table, fileName, report, WriteTableAsText);
    };
    return walk(entries, tempDir, DumpFormat::Text, report, dumpOne,
        QStringLiteral("Finished dumping seelcted tables"));
}

bool DumpDatabaseToSpreadsheetCsv(const Database& db, const QList<DumpEntry>& entries,
    const QString& folder, const DumpReport& report)
{
    auto dumpOne = [&](const QString& table, const QString& fileName) {
        return dumpStreamed(db, table, fileName, report, WriteTableAsSpreadsheetCsv);
    };
    const QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return walk(entries, dir, DumpFormat::SpreadsheetCsv, report, dumpOne,
        QStringLiteral("Finished dumping selected tables to ") + folder);
}

bool ProcessTableToXML(
    const Database& db, const QString& table, const QString& fileName, const DumpReport& report)
{
    QSaveFile file(fileName);
    const DumpStatus status = WriteTableAsXml(db, table,
        [&file]() -> QIODevice* { return file.open(QIODevice::WriteOnly) ? &file : nullptr; });
    return reportOutcome(finish(status, file), fileName, report);
}

bool DumpDatabaseToXML(const Database& db, const QList<DumpEntry>& entries, const QString& tempDir,
    const DumpReport& report)
{
    auto dumpOne = [&](const QString& table, const QString& fileName) {
        return ProcessTableToXML(db, table, fileName, report);
    };
    return walk(entries, tempDir, DumpFormat::Xml, report, dumpOne,
        QStringLiteral("Finished dumping selected tables"));
}

} // namespace quorvex
