// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/lookups/LookupTargets.h"
#include "gui/lookups/LookupWindow.h"

namespace quorvex {

// The battery lookup: every battery in a list that narrows as the user types, from which a
// double click pastes one into the open gadget form.
class BatteryLookup final : public LookupWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatteryLookup)

public:
    BatteryLookup(FormServices& services, BatteryPasteTarget& target, QWidget* owner);

    // Lists every battery in the database's order; false when the query failed (reported).
    bool fillAll();
    // SearchBatteryLookup: the batteries with the search text in any searched column,
    // ordered by brand. A failing search leaves the list empty and reports nothing.
    void SearchBatteryLookup();
    // SelectBatteryPasteMode: pastes the selected battery into the open gadget form; does
    // nothing unless "Gadgets" is the current table, the gadget form is open and a row is
    // selected. True when a battery was handed to the form.
    bool SelectBatteryPasteMode();

private:
    void addBattery(const Statement& answer);

    BatteryPasteTarget& m_target;
};

// Opens and fills the battery lookup (the gadget form's lookup button and Alt+B).
BatteryLookup* OpenLookupBatteryDetails(
    FormServices& services, BatteryPasteTarget& target, QWidget* owner);

} // namespace quorvex
