// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/InventoryForm.h"

#include "core/db/Database.h"
#include "core/forms/DocLinks.h"
#include "core/forms/LookupQueries.h"
#include "core/pictures/PictureSlots.h"
#include "gui/forms/LoanHistoryList.h"
#include "gui/lookups/DocumentRows.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/RecordList.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Fields and buttons name their page by these strings, and buildDocumentsPage fetches its page the
// same way, so each title is written once.
const QString DetailsPage = u"Item details"_s;
const QString OtherPage = u"Other information"_s;
const QString DocumentsPage = u"Linked documents"_s;
// In the document list column 0 is the title and column 1 the record number. Saving, running and
// adding rows all depend on this order.
constexpr int DocumentRecordColumn = 1;

// Names the amount fields that the constructor aligns to the right. It has to match the
// declaration's Money fields: one added there but not here would keep the default alignment.
const QStringList& moneyColumns()
{
    static const QStringList columns{u"cost"_s, u"resale"_s, u"delivery"_s, u"tax"_s};
    return columns;
}

} // namespace

// Built once on the first call and shared afterwards. The loan history and linked documents pages
// are missing from it because the constructor adds them, and "doclink" is bound there with
// bindCustom.
const FormDeclaration& InventoryForm::declared()
{
    const auto field = [](const QString& tab, const char* label, const char* column, FieldKind kind,
                           const char* tip, TypingAid aid = TypingAid::Recase) {
        return formField(tab, label, column, kind, tip, aid);
    };
    const auto combo = FieldKind::Combo;
    const auto money = FieldKind::Money;
    const TypingAid none = TypingAid::None;
    static const FormDeclaration declaration{
        .className = u"InventoryForm"_s,
        .table = TableId::Inventory,
        .helpTopic = u"main-item-details.html"_s,
        .fields = {
            field(DetailsPage, "Item name", "itemname", combo, "Name of the purchased item."),
            field(DetailsPage, "Supplier", "supplier", combo,
                "Name of the business (or person) that supplied the item."),
            field(DetailsPage, "Manufacturer", "manufacturer", combo,
                "Name of the manufacturer of the item."),
            field(DetailsPage, "Model no", "modelno", combo, "Item model number (if any).", none),
            field(
                DetailsPage, "Serial no", "serialno", combo, "Item serial number (if any).", none),
            field(DetailsPage, "Category", "category", combo, "Category that the item belongs to."),
            field(DetailsPage, "Bought on", "boughton", FieldKind::Date,
                "The date this item was purchased on.", none),
            field(DetailsPage, "Paid by", "paidby", combo,
                "What payment method you used to purchase the item. (EFTPOS, Cheque, Cash, Credit "
                "card, Other)."),
            field(DetailsPage, "Bought by", "boughtby", combo, "Who was the purchaser of this item."),
            field(DetailsPage, "Is active?", "active", combo,
                "Is this item still in active use or retired."),
            field(DetailsPage, "Unit", "cost", money, "How much the did the item cost you.", none),
            field(DetailsPage, "Resale", "resale", money, "Current market resale value of the item.",
                none),
            field(DetailsPage, "Delivery", "delivery", money, "How much was the delivery fee.",
                none),
            field(DetailsPage, "Tax", "tax", money, "How much sales tax on this item.", none),
            field(OtherPage, "Warranty", "warranty", combo,
                "The stated warranty on the item at the time of purchase."),
            field(OtherPage, "Location", "location", combo,
                "Where in the house (or business) is the item located."),
            field(OtherPage, "Owner", "owner", combo,
                "Who is the owner of the item (personal name or business)."),
            field(OtherPage, "Condition", "condition", combo, "What condition is the item in?"),
            {.tab = OtherPage,
                .column = u"picture"_s,
                .kind = FieldKind::Picture,
                .tip = u"This is a picture of the inventory item linked to this record"_s,
                .size = PictureBoxSizes::inventory},
            {.tab = OtherPage,
                .label = u"Notes"_s,
                .column = u"comment"_s,
                .kind = FieldKind::Note,
                .tip = u"Put in any special notes about this item."_s,
                .size = {420, 110}},
            {.column = u"status"_s,
                .kind = FieldKind::Status,
                .cleared = false,
                .icon = u":/icons/rows/inventory.svg"_s},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the current inventory item to disk."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Picture, u"Load picture"_s, {}, OtherPage},
            {FormCommand::Note, u"Load note"_s, {}, OtherPage},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 300,
    };
    return declaration;
}

// The declared controls exist once the base constructor has run, so the amounts can be aligned
// first. Then come the two pages the declaration lacks, and last the shortcuts.
InventoryForm::InventoryForm(FormServices& services)
    : RecordForm(services, declared())
{
    for (const QString& column : moneyColumns())
        control<QLineEdit>(column)->setAlignment(Qt::AlignRight);

    m_history = makeLoanHistoryList(this);
    page(u"Item loan history"_s)->addWidget(m_history);
    attachTip(m_history, u"Inventory item loan history."_s);
    buildDocumentsPage();

    // Each shortcut checks for a view on its own, since a key press calls the method directly and
    // the disabled buttons would not stop it.
    bindKey(QKeySequence(Qt::ALT | Qt::Key_A), [this] {
        if (!isView())
            openDocumentLookup();
    });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_D), [this] {
        if (!isView())
            DeleteLinkedDocument();
    });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_R), [this] {
        if (!isView())
            RunLinkedDocument();
    });
}

// Builds the list with its three buttons and ties it to the "doclink" column, so the list takes
// part in loading, saving and clearing like a declared field.
void InventoryForm::buildDocumentsPage()
{
    QVBoxLayout* layout = page(DocumentsPage);
    QWidget* parent = layout->parentWidget();
    m_documents = makeRecordList(parent, {{"Document name"}}, "Record");
    m_documents->setObjectName(u"doclink"_s);
    layout->addWidget(m_documents, 1);
    attachTip(m_documents, u"Any documents linked to this inventory item."_s);

    m_link = formButton(u"Link"_s, u"list-add"_s, parent);
    m_deleteLink = formButton(u"Delete"_s, u"list-remove"_s, parent);
    m_run = formButton(u"Run"_s, u"media-playback-start"_s, parent);
    m_link->setObjectName(u"linkDocumentButton"_s);
    m_deleteLink->setObjectName(u"deleteLinkButton"_s);
    m_run->setObjectName(u"runDocumentButton"_s);
    attachTip(m_link, u"Link a new document to this record."_s);
    attachTip(m_deleteLink, u"Delete the currently linked document."_s);
    // The handler is the desktop's default one, whatever the desktop.
    attachTip(m_run, u"Run the document with the default document handler"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_link);
    buttons->addWidget(m_deleteLink);
    buttons->addWidget(m_run);
    // The stretch takes the spare width, keeping the buttons together on the left.
    buttons->addStretch(1);
    layout->addLayout(buttons);
    connect(m_link, &QPushButton::clicked, this, &InventoryForm::openDocumentLookup);
    connect(m_deleteLink, &QPushButton::clicked, this, &InventoryForm::DeleteLinkedDocument);
    connect(m_run, &QPushButton::clicked, this, &InventoryForm::RunLinkedDocument);

    // The list itself is the form's copy of the column. Reading joins the record numbers in row
    // order and leaves the titles out: rows with records 4 and 9 pass "4" and "9" to joinDocLink.
    // Writing hands the stored text to showDocLinks, which splits it again.
    bindCustom(u"doclink"_s, m_documents,
        {.read =
                [this] {
                    QStringList records;
                    for (int i = 0; i < m_documents->topLevelItemCount(); ++i)
                        records << m_documents->topLevelItem(i)->text(DocumentRecordColumn);
                    return joinDocLink(records);
                },
            .write = [this](const QString& doclink) { showDocLinks(doclink); },
            .clear = [this] { m_documents->clear(); }});
}

// Rebuilds the list from the stored text, running one query per record number. A document that is
// found gets a full row, and a failed query gets a placeholder row. A query that succeeds without
// a match adds no row, so a later save writes the column without that number.
void InventoryForm::showDocLinks(const QString& doclink)
{
    // Clearing comes before the empty check, so a record without links does not keep the previous
    // record's rows.
    m_documents->clear();
    if (doclink.isEmpty())
        return;
    Database& db = services().context.db;
    for (const QString& record : splitDocLink(doclink)) {
        // An empty piece names no document, so it is skipped without a query.
        if (record.isEmpty())
            continue;
        const SqlCommand find = documentByRecordQuery(record);
        Statement st = db.prepare(find.sql, find.values);
        if (st.next()) {
            addDocumentRow(
                m_documents, st.text(0), st.text(3), documentFilePath(st.text(2), st.text(1)));
        } else if (st.failed() || !st.isValid()) {
            // The link stays as a row of its own, so that a save does not drop it.
            new QTreeWidgetItem(
                m_documents, {u"Document %1 could not be read"_s.arg(record), record});
            // The error is shown for this link and the loop carries on, so one unreadable document
            // does not hide the others.
            showError(st.errorText());
        }
    }
}

// Gives the text now in the combo, including typing that is not saved yet. The messages and the
// loan history search both use it.
QString InventoryForm::itemName() const
{
    return control<QComboBox>(u"itemname"_s)->currentText();
}

// A lookup that is already open is raised and returned, so this form does not open a second one
// beside it.
DocumentLookup* InventoryForm::openDocumentLookup()
{
    if (m_lookup) {
        m_lookup->bringToFront();
        return m_lookup;
    }
    m_lookup = OpenDocumentLookup(services(), *this, this);
    return m_lookup;
}

void InventoryForm::linkDocument(const QString& title, const QString& record)
{
    // Creating the item with the list as parent adds it and makes the list its owner. The record
    // number has to be the second text, because the reader bound to "doclink" takes it from there.
    // The link is only in the list until the form is saved.
    new QTreeWidgetItem(m_documents, {title, record});
    showInformation(u"Added: "_s + title + u" to "_s + itemName());
}

void InventoryForm::DeleteLinkedDocument()
{
    QTreeWidgetItem* row = m_documents->currentItem();
    // The current row can remain set after its selection is removed, so both are checked;
    // otherwise a row that is not highlighted could be deleted.
    if (!row || !row->isSelected())
        return;
    // Deleting the item also takes it out of the tree. Only the link goes: no document record or
    // file is touched, and the column changes with the next save.
    delete row;
    showInformation(u"Linked document deleted from "_s + itemName() + u"successfully"_s);
}

// Looks the document up again by the row's record number, builds its path from the result and
// passes it to the platform's shell. Nothing happens without a selected row.
void InventoryForm::RunLinkedDocument()
{
    QTreeWidgetItem* row = m_documents->currentItem();
    if (!row || !row->isSelected())
        return;
    const SqlCommand find = documentByRecordQuery(row->text(DocumentRecordColumn));
    Statement st = services().context.db.prepare(find.sql, find.values);
    // No row can mean a failed query or a document that no longer exists. Only the failure is
    // reported; the other case returns quietly.
    if (!st.next()) {
        if (st.failed() || !st.isValid())
            showError(st.errorText());
        return;
    }
    // Copied into a local because the callback below uses the name after this method's statement
    // is gone.
    const QString fileName = st.text(1);
    Shell* shell = services().platform.shell;
    // The platform may provide no shell, in which case nothing is launched and no message appears.
    if (!shell)
        return;
    // The answer may come after the form is closed, so the callback holds a QPointer and returns
    // if the form is gone. A plain `this` could dangle there.
    shell->runDocument(
        documentFilePath(st.text(2), fileName), [form = QPointer(this), fileName](HandOff answer) {
            if (!form)
                return;
            // Refused is the one answer treated as an error; any other is reported as launched.
            if (answer == HandOff::Refused)
                form->showError(noProgramOpens(u"this kind of file: "_s) + fileName);
            else
                form->showInformation(fileName + u" launched by system successfully"_s);
        });
}

// The date is the context's `today`, not a clock read here. A view is left out because it only
// shows what is stored.
void InventoryForm::prepareForm()
{
    // A new item was bought today, until the user says otherwise.
    if (!isView())
        control<NoDatePicker>(u"boughton"_s)->setDate(services().context.today);
}

// The loans are searched by item name read from the combo, not from the argument, so the controls
// must be filled before this runs.
void InventoryForm::recordLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    QString error;
    if (!fillLoanHistory(m_history, services().context.db, itemName(), error))
        showError(error);
}

// Only the loan history needs clearing here; the document list has its own clear callback from
// buildDocumentsPage.
void InventoryForm::formCleared()
{
    m_history->clear();
}

// The document buttons are created by this class, so it disables them itself after the base has
// done its part. Running a document is blocked as well as linking and deleting.
void InventoryForm::restrictForView()
{
    RecordForm::restrictForView();
    m_link->setEnabled(false);
    m_deleteLink->setEnabled(false);
    m_run->setEnabled(false);
}

// A read-only view leaves out the linked documents, matching the buttons disabled above, and the
// status.
QStringList InventoryForm::columnsHiddenInView() const
{
    return {u"doclink"_s, u"status"_s};
}

} // namespace quorvex
