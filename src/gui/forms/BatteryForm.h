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
};

} // namespace quorvex
