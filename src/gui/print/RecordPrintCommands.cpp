// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/RecordPrintCommands.h"

#include "core/forms/RecordSql.h"
#include "gui/forms/FormRegistry.h"
#include "gui/print/RecordCard.h"
#include "gui/print/RecordPrinting.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"

#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Turns the highlighted list row into a record card for the print and PDF commands.
// highlightedRecord() loads the record from the database by the row's key, finds the form
// registered for its table and builds the card from that form's declaration. Both commands go on
// only when it returns a card; otherwise they open nothing.
std::optional<PrintedRecord> highlightedRecord(MainWindow& main)
{
    const TableInfo* table = main.list().model().table();
    const int row = main.list().highlightedRow();
    if (!table || row < 0) {
        main.status().SetStat(u"Highlight the record to print first"_s, StatusKind::Info);
        return std::nullopt;
    }
    const RecordLoad load
        = loadRecord(main.context().db, *table, main.list().model().recordAt(row));
    if (!load.ok || !load.found) {
        main.status().SetStat(
            load.ok ? u"The record is no longer there"_s : load.error, StatusKind::Error);
        return std::nullopt;
    }
    // The first form registered for the table is used. A table without one ends in nullopt with no
    // status message, unlike the failures above.
    for (const RecordFormEntry& form : recordForms())
        if (form.table == table->id)
            return recordCard(form.declared(), load.values, main.context());
    return std::nullopt;
}

} // namespace

void PrintHighlightedRecord(MainWindow& main)
{
    if (const auto record = highlightedRecord(main))
        printRecordCard(&main, *record);
}

void SaveHighlightedRecordAsPdf(MainWindow& main)
{
    if (const auto record = highlightedRecord(main))
        saveRecordCardAsPdf(main.services(), &main, *record);
}

} // namespace quorvex
