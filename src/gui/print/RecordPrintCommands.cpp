// SPDX-License-Identifier: GPL-3.0-or-later
#include "print/RecordPrintCommands.h"

#include "forms/FormRegistry.h"
#include "forms/RecordSql.h"
#include "print/RecordCard.h"
#include "print/RecordPrinting.h"
#include "shell/MainWindow.h"
#include "shell/MasterListModel.h"

#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

std::optional<PrintedRecord> highlightedRecord(MainWindow& main)
{
    const TableInfo* table = main.model().table();
    const int row = main.highlightedRow();
    if (!table || row < 0) {
        main.status().SetStat(u"Highlight the record to print first"_s, StatusKind::Info);
        return std::nullopt;
    }
    const RecordLoad load = loadRecord(main.context().db, *table, main.model().recordAt(row));
    if (!load.ok || !load.found) {
        main.status().SetStat(
            load.ok ? u"The record is no longer there"_s : load.error, StatusKind::Error);
        return std::nullopt;
    }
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
