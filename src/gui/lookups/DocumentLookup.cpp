// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/DocumentLookup.h"

#include "core/db/Database.h"
#include "core/forms/DocLinks.h"
#include "core/forms/LookupQueries.h"
#include "gui/lookups/DocumentRows.h"

#include <QLineEdit>
#include <QTreeWidget>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Searches documents by the typed text and hands the chosen one to the link target. Typing leads
// to SearchDocumentList(), which refills the list through addDocumentRow(), and sending leads to
// SendDocToInventory(), which reads title and record number back from the row.
constexpr RecordListColumn Columns[] = {{"Document title"}};
// Follows the single title column and must match the order in which addDocumentRow() sets its
// texts.
constexpr int RecordColumn = 1;

} // namespace

DocumentLookup::DocumentLookup(FormServices& services, DocumentLinkTarget& target, QWidget* owner)
    : LookupWindow(services, owner, u"document-browser.html"_s)
    , m_target(target)
{
    declare({.title = u"  Search documents"_s,
        .list = {Columns, "Record", {460, 300}},
        .search = {LookupBar::Inline},
        .target = {TableId::Inventory},
        .tips = {.list = u"Double left click a document in this list to send it to the inventory "
                         "record, or click the send button."_s,
            .button = u"Send the found document to the inventory record"_s,
            .search = u"Start typing characters to find the document(s) matching the one you "
                      "are looking for."_s},
        .onSearch = [this] { SearchDocumentList(); },
        .onSend = [this] { return SendDocToInventory(); }});
}

void DocumentLookup::SearchDocumentList()
{
    refill(documentLookupQuery(searchField()->text()), OnFailure::Report,
        [this](const Statement& answer) {
            // The answer holds the title at 0, the two parts of the file path at 1 and 2, and the
            // record number at 3. The path parts are passed in reverse, 2 before 1.
            addDocumentRow(list(), answer.text(0), answer.text(3),
                documentFilePath(answer.text(2), answer.text(1)));
        });
}

bool DocumentLookup::SendDocToInventory()
{
    return sendRow([this](const QTreeWidgetItem& row) {
        m_target.linkDocument(row.text(0), row.text(RecordColumn));
    });
}

DocumentLookup* OpenDocumentLookup(
    FormServices& services, DocumentLinkTarget& target, QWidget* owner)
{
    // No search is run here, so the list starts empty.
    return LookupWindow::opened(new DocumentLookup(services, target, owner));
}

} // namespace quorvex
