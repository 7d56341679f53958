// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"

#include <QColor>

class QLabel;

namespace quorvex {

struct DocumentFile;

// The document form: "Document information" with the user's fields and the note, "System
// information" with what was read from the file. Its state line tells, on opening for
// editing and after a relink, whether the file is still there and unchanged.
class DocumentForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentForm)

public:
    explicit DocumentForm(FormServices& services);

    static const FormDeclaration& declared();

    QLabel* stateLine() const { return m_stateLine; }
    // The record an edit shows; empty while adding.
    QString shownRecord() const;

    // The file of the form: "Found in" followed by "File name".
    QString filePath() const;
    // Checks the file against the stored fingerprint (on opening for editing).
    void checkDocumentFile();
    // Fills the form from a chosen file (the Import button and Alt+I).
    void importFile(const QString& path);
    // The sub-category choices of the category now shown.
    void SetSubCategoryChoices();
    // Points the form at a file found by the relink search and checks it.
    void relinkTo(const QString& foundPath);
    void showFingerprint(const QString& md5);
    // After a run: the dates the run read.
    void showRunDates(const QString& lastRun, const QString& accessed, const QString& modified);

protected:
    void prepareForm() override;

private:
    void setState(const QString& text, QColor colour);
    void fillSystemFields(const DocumentFile& file);
    QString text(const QString& column) const;
    void setText(const QString& column, const QString& value);

    QLabel* m_stateLine = nullptr;
};

// OpenEditDocument: the form of FormState::editRecord; a file changed since it was stored
// shows its new fingerprint and date as changes a save writes.
DocumentForm* OpenEditDocument(FormServices& services);
// Asks for one file and fills the form from it; a cancelled requester changes nothing.
void ImportDocument(DocumentForm& form);
// Looks for the form's file name below the base document folder and points the form at it.
void LinkMissingDocument(DocumentForm& form);

} // namespace quorvex
