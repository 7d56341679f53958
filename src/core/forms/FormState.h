// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <optional>

namespace quorvex {

// What the window holding the form slot was opened for.
enum class FormAction
{
    None,
    Add, // a record form adding a new record
    Edit, // a record form editing EditRecord
    Tool, // a tool window that keeps record forms closed while it is open (setup, dump)
};

// What the open record form (or form-like window) is doing. Only one is open at a time.
struct FormState
{
    bool formOpen = false; // FormOpen
    QString formMode; // FormMode: "Add Battery", "Edit Battery", "Setup Quorvex" …
    FormAction action = FormAction::None;
    std::optional<TableId> table; // the open record form's table
    int editRow = -1; // EditRow: the master-list row being edited
    QString editRecord; // EditRecord: its record number
    QString pictureFile; // PictureFile: bare file name of the form's picture
    bool loanReopened = false; // LoanReopened

    // Takes the one form slot for a window; false (and nothing changed) when another
    // window holds it.
    bool claim(FormAction what, std::optional<TableId> formTable, const QString& modeText)
    {
        if (formOpen)
            return false;
        formOpen = true;
        action = what;
        table = formTable;
        formMode = modeText;
        return true;
    }

    // Whether the record form of `formTable` is open for adding or editing.
    bool recordFormOpen(TableId formTable) const
    {
        return formOpen && table == formTable
            && (action == FormAction::Add || action == FormAction::Edit);
    }

    // What closing a record form resets.
    void reset()
    {
        formOpen = false;
        formMode.clear();
        action = FormAction::None;
        table.reset();
        editRow = -1;
        editRecord.clear();
        pictureFile.clear();
        loanReopened = false;
    }
};

} // namespace quorvex
