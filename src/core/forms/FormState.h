#pragma once

#include <QString>

namespace quorvex {

// What the open record form (or form-like window) is doing. Only one is open at a time.
struct FormState
{
    bool formOpen = false; // FormOpen
    QString formMode; // FormMode: "Add Battery", "Edit Battery", "Setup Quorvex" …
    int editRow = -1; // EditRow: the master-list row being edited
    QString editRecord; // EditRecord: its record number
    QString pictureFile; // PictureFile: bare file name of the form's picture
    bool loanReopened = false; // LoanReopened

    // What closing a record form resets.
    void reset()
    {
        formOpen = false;
        formMode.clear();
        editRow = -1;
        editRecord.clear();
        pictureFile.clear();
        loanReopened = false;
    }
};

} // namespace quorvex
