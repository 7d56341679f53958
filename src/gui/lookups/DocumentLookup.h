// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/lookups/LookupTargets.h"
#include "gui/lookups/LookupWindow.h"

namespace quorvex {

// The document lookup: the documents whose title holds the typed text, those whose file is
// missing in red. A double click or the send button links one to the open inventory form;
// it stays open for more.
class DocumentLookup final : public LookupWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DocumentLookup)

public:
    DocumentLookup(FormServices& services, DocumentLinkTarget& target, QWidget* owner);

    // SearchDocumentList: refills the list from the search text, in the database's order.
    void SearchDocumentList();
    // SendDocToInventory: links the selected document to the open inventory form. True when
    // a document was handed to the form.
    bool SendDocToInventory();

private:
    DocumentLinkTarget& m_target;
};

// OpenDocumentLookup: opens the lookup with an empty list (the inventory form's link button
// and Alt+A).
DocumentLookup* OpenDocumentLookup(
    FormServices& services, DocumentLinkTarget& target, QWidget* owner);

} // namespace quorvex
