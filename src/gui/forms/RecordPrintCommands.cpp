// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecordPrintCommands.h"

#include "core/app/AppContext.h"
#include "core/forms/RecordSql.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/RecordCard.h"
#include "gui/print/RecordPrinting.h"
#include "gui/windows/FormServices.h"

#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Turns the list's highlighted row into a printable card and passes it on to be printed or saved
// as PDF. Both commands share one lookup, which reads the record from the database, so changes
// typed but not yet saved are not on the card. When the lookup yields nothing, the command ends
// without output.
std::optional<PrintedRecord> highlightedRecord(FormServices& services)
{
    const TableInfo* table = services.list.listedTable();
    const int row = services.list.highlightedRow();
    if (!table || row < 0) {
        services.status.SetStat(u"Highlight the record to print first"_s, StatusKind::Info);
        return std::nullopt;
    }
    const RecordLoad load = loadRecord(services.context.db, *table, services.list.recordAt(row));
    // A failed query shows the database's message; a query that worked but found no row gets the
    // fixed text instead.
    if (!load.ok || !load.found) {
        services.status.SetStat(
            load.ok ? u"The record is no longer there"_s : load.error, StatusKind::Error);
        return std::nullopt;
    }
    // A table that no entry matches ends in the empty result below, without a status message.
    for (const RecordFormEntry& form : recordForms())
        if (form.table == table->id)
            return recordCard(form.declared(), load.values, services.context);
    return std::nullopt;
}

} // namespace

void PrintHighlightedRecord(FormServices& services)
{
    if (const auto record = highlightedRecord(services))
        printRecordCard(services.mainWindow, *record);
}

void SaveHighlightedRecordAsPdf(FormServices& services)
{
    if (const auto record = highlightedRecord(services))
        saveRecordCardAsPdf(services, services.mainWindow, *record);
}

} // namespace quorvex
