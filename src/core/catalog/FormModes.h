#pragma once

#include "catalog/TableCatalog.h"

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
};

const FormModes& formModes(TableId table);

} // namespace quorvex
