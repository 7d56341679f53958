// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/BatteryLookup.h"

#include "core/db/Database.h"
#include "core/forms/LookupQueries.h"
#include "core/rtf/NoteText.h"
#include "core/text/Dates.h"
#include "gui/windows/FormServices.h"

#include <QLineEdit>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The titles and widths of the lookup's columns, one for each of batteryLookupColumns()
// before the record number.
constexpr RecordListColumn Columns[] = {{"Manufacturer", 110}, {"Size", 60}, {"Type", 90},
    {"Volts", 50}, {"R", 40}, {"Lifetime", 70}, {"Note", 220}};
// Seven columns make this index 6. It relies on the note staying last in Columns.
constexpr int NoteColumn = int(std::size(Columns)) - 1;

} // namespace

// The target is kept as a reference, so it must outlive this window.
BatteryLookup::BatteryLookup(FormServices& services, BatteryPasteTarget& target, QWidget* owner)
    : LookupWindow(services, owner, u"battery-lookup.html"_s)
    , m_target(target)
{
    // Both callbacks capture this window and lead to its own search and send methods.
    declare({.title = u"  Lookup battery details and paste them automatically"_s,
        .list = {Columns, "record", {660, 300}, u":/icons/rows/battery.svg"_s},
        .search = {LookupBar::CaptionAbove, {},
            u" Type any battery details in here and they will be displayed as you type..."_s},
        // The button has nothing to send yet; it stays for its place in the bar.
        .button = {.sends = false},
        .target = {TableId::Gadgets, true},
        .tips = {.list = u"Send the chosen battery details to the calling form."_s,
            .button = u"Send the found battery details to the open inventory record."_s,
            .search = u"Type the text you are searching for in here."_s},
        .onSearch = [this] { SearchBatteryLookup(); },
        .onSend = [this] { return SelectBatteryPasteMode(); }});
}

void BatteryLookup::addBattery(const Statement& answer)
{
    QStringList cells = answer.row();
    // Only the cell is reduced to a plain line; the answer's row is a separate list of texts. The
    // query must return the note at this index, with the record number after it.
    cells[NoteColumn] = notePlainLine(cells[NoteColumn]);
    addRow(cells);
}

bool BatteryLookup::fillAll()
{
    // Shares addBattery() with the search, so both queries must return the same columns in the
    // same order. On failure the method leaves before the status line, and the reported error is
    // not overwritten.
    if (!refill(batteryLookupQuery(), OnFailure::Report,
            [this](const Statement& answer) { addBattery(answer); }))
        return false;
    services().status.SetStat(
        TitlePrefix() + u" Edit the current battery details"_s, StatusKind::Info);
    return true;
}

void BatteryLookup::SearchBatteryLookup()
{
    refill(batteryLookupQuery(searchField()->text()), OnFailure::Clear,
        [this](const Statement& answer) { addBattery(answer); });
}

bool BatteryLookup::SelectBatteryPasteMode()
{
    // The form receives the battery as record values from sendRecord(), not as the cells of the
    // row, whose note was shortened for display.
    return sendRecord(TableId::Batteries,
        [this](const RecordValues& battery) { m_target.pasteBattery(battery); });
}

BatteryLookup* OpenLookupBatteryDetails(
    FormServices& services, BatteryPasteTarget& target, QWidget* owner)
{
    auto* lookup = new BatteryLookup(services, target, owner);
    // The result is not needed: after a failed fill, which has been reported, the window still
    // opens and can be searched.
    lookup->fillAll();
    return LookupWindow::opened(lookup);
}

} // namespace quorvex
