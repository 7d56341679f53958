// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"
#include "gui/lookups/DocumentLookup.h"

#include <QPointer>

class QPushButton;
class QTreeWidget;

namespace quorvex {

// The inventory form: item details with four money fields, other information with the
// picture and notes, the loan history and the linked documents, whose list is saved as the
// item's `doclink`.
class InventoryForm final : public RecordForm, public DocumentLinkTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryForm)

public:
    explicit InventoryForm(FormServices& services);

    static const FormDeclaration& declared();

    QTreeWidget* loanHistory() const { return m_history; }
    QTreeWidget* linkedDocuments() const { return m_documents; }
    QPushButton* linkButton() const { return m_link; }
    QPushButton* deleteLinkButton() const { return m_deleteLink; }
    QPushButton* runButton() const { return m_run; }

    // OpenDocumentLookup for this form (Alt+A); a lookup already open comes to the front.
    DocumentLookup* openDocumentLookup();
    // SendDocToInventory's end: appends the document to the linked documents.
    void linkDocument(const QString& title, const QString& record) override;
    // DeleteLinkedDocument (Alt+D): removes the selected link; the document stays.
    void DeleteLinkedDocument();
    // RunLinkedDocument (Alt+R): starts the selected document's file with its handler.
    void RunLinkedDocument();

protected:
    void prepareForm() override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    void restrictForView() override;
    QStringList columnsHiddenInView() const override;

private:
    void buildDocumentsPage();
    void showDocLinks(const QString& doclink);
    QString itemName() const;

    QTreeWidget* m_history = nullptr;
    QTreeWidget* m_documents = nullptr;
    QPushButton* m_link = nullptr;
    QPushButton* m_deleteLink = nullptr;
    QPushButton* m_run = nullptr;
    QPointer<DocumentLookup> m_lookup;
};

} // namespace quorvex
