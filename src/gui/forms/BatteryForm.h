// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"

namespace quorvex {

// The battery form: one page "Battery information" with seven combos, the lifetime, a note
// and a picture. Its clear leaves the note as it is.
class BatteryForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatteryForm)

public:
    explicit BatteryForm(FormServices& services);

    static const FormDeclaration& declared();

protected:
    bool saveEntry() override;
};

// The battery form's entry points, called by the main window's add and edit commands.
// Each returns the opened form, or nullptr when another form is open.
BatteryForm* OpenAddBattery(FormServices& services);
BatteryForm* OpenEditBattery(FormServices& services);
// Saves the open battery form (its save button and Alt+S).
bool SaveBatteryData(BatteryForm& form);

} // namespace quorvex
