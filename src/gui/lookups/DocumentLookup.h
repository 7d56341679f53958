#pragma once

#include "windows/AppWindow.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorvex {

// Where the document lookup sends a document: the open inventory form's linked documents.
class DocumentLinkTarget
{
public:
    virtual ~DocumentLinkTarget() = default;
    virtual void linkDocument(const QString& title, const QString& record) = 0;
};

// The document lookup: the documents whose title holds the typed text, those whose file is
// missing in red. A double click or the send button links one to the open inventory form;
// it stays open for more. It never writes to the database.
class DocumentLookup final : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentLookup)

public:
    // The lookup is transient for `owner`, the form it serves, and goes when that form goes.
    DocumentLookup(FormServices& services, DocumentLinkTarget& target, QWidget* owner);

    QTreeWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QToolButton* sendButton() const { return m_send; }
    QPushButton* closeButton() const { return m_close; }

    // SearchDocumentList: refills the list from the search text, in the database's order.
    void SearchDocumentList();
    // SendDocToInventory: links the selected document to the open inventory form. True when
    // a document was handed to the form.
    bool SendDocToInventory();

private:
    void build();

    DocumentLinkTarget& m_target;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QToolButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
};

// OpenDocumentLookup: opens the lookup with an empty list (the inventory form's link button
// and Alt+A).
DocumentLookup* OpenDocumentLookup(
    FormServices& services, DocumentLinkTarget& target, QWidget* owner);

} // namespace quorvex
