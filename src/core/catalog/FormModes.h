// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>

namespace quorvex {

// The mode texts of a table's record form and the window title text of each (after the
// title prefix).
struct FormModes
{
    QString add;
    QString edit;
    QString addTitle;
    QString editTitle;
    bool addMessage = true; // whether opening for adding shows the title in the status bar
    bool editMessage = true; // whether opening for editing shows it
    QString record; // what one record is called ("book", "loan")

    // The question asked before a changed form closes without saving.
    QString savePrompt(bool adding) const
    {
        return QStringLiteral("Save the changes to %1 %2?")
            .arg(adding ? QStringLiteral("the new") : QStringLiteral("this"), record);
    }
};

const FormModes& formModes(TableId table);

} // namespace quorvex
