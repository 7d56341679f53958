// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/LendingForm.h"

#include "core/app/AppContext.h"
#include "core/db/Database.h"
#include "core/lending/LoanStatus.h"
#include "core/rtf/NoteText.h"
#include "core/text/Dates.h"
#include "gui/forms/FollowUpMail.h"
#include "gui/forms/FormRegistry.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/RecordList.h"
#include "gui/widgets/StatusLabel.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Runs the form for a single loan: a field declaration drives the RecordForm base, and the
// constructor adds a borrower's page, a list of open loans and a list of reminder e-mails, which
// are filled by queries. A loan starts in SelectLendingMode(), which takes the highlighted row,
// and goes on to OpenAddLending(), which reads the item's status and either prepares a new loan or
// reopens the open one before it calls open(). On saving, SaveLendingData() copies the item's type
// and id, runs save() with the check and write hooks below, and then refreshes the item's row in
// the list.
const QString LoanPage = u"Loan details"_s;
const QString BorrowerPage = u"Borrower's details"_s;
const QString OfficePage = u"Office use only"_s;

// The borrower's page: label, address column, tip. A field without a label goes on the row
// before, after its field (a phone number after its prefix).
struct BorrowerField
{
    // Null joins the field to the row before it. The first entry needs a label, because
    // buildBorrowerPage() has no row to add to until a labelled entry has made one.
    const char* label;
    // A column name of the address table. It is also the key for borrowerField() and, after
    // "borrower_", the object name of the line edit.
    const char* column;
    const char* tip;
};
// Width in pixels of the fields whose column ends in "prefix", so that the number beside them gets
// the rest of the row.
constexpr int PrefixWidth = 56;
// The order here is the order on the page: "hprefix" has a label and opens a row, then "home" has
// none and joins it. The "email" entry must stay, because the e-mail button is made together with
// its field.
constexpr BorrowerField BorrowerFields[] = {
    {"First name", "first", "Person's first name."},
    {"Last name", "last", "Person's last (family) name."},
    {"P.O Box, Flat No.", "pobox", "P.O box or flat number."},
    {"Number and street", "street", "Street name and number."},
    {"Suburb", "suburb", "Suburb."},
    {"City", "city", "City."},
    {"State", "state", "State."},
    {"PostCode", "postcode", "Postal code."},
    {"Country", "country", "Country of origin."},
    {"Home phone", "hprefix", "Home dialling area code prefix."},
    {nullptr, "home", "Home phone number."},
    {"Work phone", "wprefix", "Work dialling area code prefix."},
    {nullptr, "work", "Work phone number."},
    {"Mobile phone", "mobile", "Mobile phone number."},
    {"Email address", "email", "Internet email address."},
};

} // namespace

// The declaration is a local static, built on the first call, so the returned reference stays
// valid for every form made later.
const FormDeclaration& LendingForm::declared()
{
    // Rows use TypingAid::Recase unless they pass `none`, as the borrower, the dates, the item
    // type and the two ids do.
    const auto field = [](const QString& tab, const char* label, const char* column, FieldKind kind,
                           const char* tip, TypingAid aid = TypingAid::Recase) {
        return formField(tab, label, column, kind, tip, aid);
    };
    const auto none = TypingAid::None;
    // The status entry has no tab and no label: lend() and beforeWrite() set its word, the user
    // does not type it.
    static const FormDeclaration declaration{
        .className = u"LendingForm"_s,
        .table = TableId::Lending,
        .helpTopic = u"lending-form.html"_s,
        .fields = {
            field(LoanPage, "Item name", "itemname", FieldKind::Text,
                "The name of the item being loaned."),
            field(LoanPage, "Loaned to", "borrower", FieldKind::PickList,
                "Name of the person that you loaned this item to?", none),
            field(LoanPage, "Due date", "duedate", FieldKind::Date,
                "What date was this item due to be returned?", none),
            field(LoanPage, "Loaned on", "borrowedon", FieldKind::Date,
                "What date was this item loaned on?", none),
            field(LoanPage, "From", "borrowedfrom", FieldKind::Combo,
                "From which person (or location) was this item borrowed?"),
            field(LoanPage, "Returned on", "returnedon", FieldKind::Date,
                "What date (if any) was this item returned on?", none),
            field(LoanPage, "To", "returnedto", FieldKind::Combo,
                "Which person (or location) was this item returned to?"),
            field(LoanPage, "Location", "location", FieldKind::Text,
                "What is the current location of this item?"),
            field(LoanPage, "Condition", "condition", FieldKind::Combo,
                "What condition is this item currently in?"),
            field(LoanPage, "Type", "itemtype", FieldKind::Text,
                "This is the name of the database table from which the loan item is taken.", none),
            {.tab = LoanPage,
                .label = u"Item note"_s,
                .column = u"note"_s,
                .kind = FieldKind::Note,
                .tip = u"Personal notes about this loan item."_s,
                .size = {420, 110}},
            field(OfficePage, "Loanee id", "loaneeid", FieldKind::Text,
                "This is the ID number of the person who borrowed the item.", none),
            field(OfficePage, "Item id", "itemid", FieldKind::Text,
                "This is the ID number of the borrowed item.", none),
            {.column = u"status"_s,
                .kind = FieldKind::Status,
                .cleared = false,
                .icon = u":/icons/rows/lending.svg"_s},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the loan item details to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 320,
    };
    return declaration;
}

// The base gets the declaration first, because the body looks up the declared controls by their
// column names.
LendingForm::LendingForm(FormServices& services)
    : RecordForm(services, declared())
{
    // The type and id locate the lent item's record and the loanee id its address, so the user may
    // read but not type them. setText() still works on a read-only line.
    for (const char* name : {"itemtype", "loaneeid", "itemid"})
        control<QLineEdit>(QString::fromLatin1(name))->setReadOnly(true);
    // QComboBox::activated comes only from a choice by the user, not from an index set in code, so
    // loading a loan does not replace its stored loanee id through this connection.
    connect(control<QComboBox>(u"borrower"_s), &QComboBox::activated, this,
        [this] { GetLoaneeDetails(true); });

    // This also creates m_emailButton, so it has to run before the button is connected below.
    buildBorrowerPage();
    m_history = makeRecordList(page(u"Item loan history"_s)->parentWidget(),
        {{"Item name"}, {"Date"}, {"Comments"}}, "record");
    m_history->setObjectName(u"loanHistory"_s);
    page(u"Item loan history"_s)->addWidget(m_history);
    // The columns stand in the order of the texts in addFollowUpRow(), with the e-mail's record
    // number as the last one.
    m_emails = makeRecordList(page(u"Followup emails sent"_s)->parentWidget(),
        {{"Item name"}, {"Email sent"}, {"Loaned"}, {"Due"}, {"Returned"}, {"Body"}}, "Record");
    m_emails->setObjectName(u"followUpEmails"_s);
    page(u"Followup emails sent"_s)->addWidget(m_emails);
    // The office page comes last, after the pages the form adds itself.
    tabs()->tabBar()->moveTab(
        tabs()->indexOf(control(u"itemid"_s)->parentWidget()), tabs()->count() - 1);

    m_showItem = formButton(u"Show item"_s, u"document-properties"_s, this);
    m_showItem->setObjectName(u"showItemButton"_s);
    addBarButton(m_showItem);
    attachTip(m_showItem, u"Show the full details of the item being loaned out."_s);
    connect(m_showItem, &QPushButton::clicked, this, &LendingForm::SelectLoanItemDisplayMode);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_D), [this] { SelectLoanItemDisplayMode(); });
    connect(m_emailButton, &QPushButton::clicked, this, &LendingForm::writeFollowUpEmail);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_M), [this] { writeFollowUpEmail(); });
}

LendingForm::~LendingForm() = default;

// These line edits are kept in m_borrowerFields and not in the declaration. GetLoaneeDetails()
// fills them and clearBorrower() empties them by going through that list.
void LendingForm::buildBorrowerPage()
{
    QVBoxLayout* layout = page(BorrowerPage);
    QWidget* parent = layout->parentWidget();
    auto* fields = new QFormLayout;
    // Kept from one turn of the loop to the next, so that an entry without a label lands in the
    // row of the last labelled one.
    QHBoxLayout* row = nullptr;
    for (const BorrowerField& declared : BorrowerFields) {
        auto* line = new QLineEdit(parent);
        const QString column = QString::fromLatin1(declared.column);
        line->setObjectName(u"borrower_"_s + column);
        attachTip(line, QString::fromUtf8(declared.tip));
        // The list only points at the line edit; the page's widget is its parent and deletes it.
        m_borrowerFields.emplace_back(column, line);
        if (declared.label) {
            auto* label = new QLabel(QString::fromLatin1(declared.label), parent);
            // The field sits in a nested layout, for which QFormLayout sets no buddy by itself.
            label->setBuddy(line);
            row = new QHBoxLayout;
            fields->addRow(label, row);
        }
        const bool prefix = column.endsWith(u"prefix"_s);
        if (prefix)
            line->setFixedWidth(PrefixWidth);
        // A prefix gets no stretch and keeps its fixed width; the other fields share the space
        // that is left.
        row->addWidget(line, prefix ? 0 : 1);
        if (column == u"email"_s) {
            m_emailButton = formButton(u"E-mail"_s, u"mail-message-new"_s, parent);
            m_emailButton->setObjectName(u"emailButton"_s);
            attachTip(m_emailButton, u"Create an email from you to this contact."_s);
            row->addWidget(m_emailButton);
        }
    }
    layout->addLayout(fields);
    // Takes up the spare height, so the rows stay together at the top.
    layout->addStretch(1);
}

// Returns null for a column that is not in BorrowerFields, so a caller that uses the result
// directly must pass one that is.
QLineEdit* LendingForm::borrowerField(const QString& column) const
{
    for (const auto& [name, line] : m_borrowerFields)
        if (name == column)
            return line;
    return nullptr;
}

// Reads a declared control as text whether it is a line, a combo box or a date picker. A widget of
// another kind gives an empty string.
QString LendingForm::text(const QString& name) const
{
    QWidget* widget = control(name);
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return line->text();
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo->currentText();
    if (auto* picker = qobject_cast<NoDatePicker*>(widget))
        return picker->text();
    return {};
}

void LendingForm::prepareForm()
{
    fillBorrowerList();
}

void LendingForm::fillBorrowerList()
{
    auto* combo = control<QComboBox>(u"borrower"_s);
    const SqlCommand names = borrowerNamesQuery();
    Statement st = services().context.db.prepare(names.sql, names.values);
    while (st.next()) {
        const QString name = borrowerDisplayName(st.text(0), st.text(1), st.text(2));
        // An address without a usable name is left out, since the name is what GetLoaneeDetails()
        // starts its search from.
        if (!name.isEmpty())
            combo->addItem(name);
    }
    // The loop ends in the same way when the rows run out and when the query fails, so the failure
    // has to be asked for afterwards.
    if (st.failed() || !st.isValid())
        showError(st.errorText());
    // A combo box selects its first entry when one is added to an empty list. Without this a new
    // loan would start with the first borrower already chosen.
    combo->setCurrentIndex(-1);
}

// Works in two steps: the name gives the record number of an address, then that record fills the
// page column by column. An error in either step is shown and leaves the fields as they were.
void LendingForm::GetLoaneeDetails(bool takeLoaneeId)
{
    Database& db = services().context.db;
    // After a pick the id in the form still belongs to the earlier choice, so an empty one is
    // passed; on loading, the stored id goes along with the name.
    const BorrowerAddress found = findBorrowerAddress(
        db, text(u"borrower"_s), takeLoaneeId ? QString() : text(u"loaneeid"_s));
    if (!found.ok) {
        showError(found.error);
        return;
    }
    // Finding no address is not treated as an error; the method ends without touching the page or
    // the id.
    if (found.record.isEmpty())
        return;
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    const RecordLoad address = loadRecord(db, addresses, found.record);
    if (!address.ok) {
        showError(address.error);
        return;
    }
    for (const auto& [column, line] : m_borrowerFields) {
        line->setText(address.values.value(addresses.columnIndex(column)));
        // setText() leaves the cursor at the end, which would show only the tail of a long text.
        line->setCursorPosition(0);
    }
    if (takeLoaneeId)
        control<QLineEdit>(u"loaneeid"_s)->setText(found.record);
}

void LendingForm::clearBorrower()
{
    for (const auto& [column, line] : m_borrowerFields)
        line->clear();
}

// The loans are found by the borrower's name in the form and not by the loanee id, so that field
// must be filled before this runs.
void LendingForm::fillOpenLoans()
{
    m_history->clear();
    const SqlCommand loans = borrowerOpenLoansQuery(text(u"borrower"_s));
    Statement st = services().context.db.prepare(loans.sql, loans.values);
    const QIcon icon(u":/icons/rows/lending.svg"_s);
    while (st.next()) {
        // The list is the row's parent and owns it, so clear() above deletes the old rows. The
        // empty fourth text belongs to the record column.
        auto* item = new QTreeWidgetItem(
            m_history, {st.text(0), st.text(1), notePlainLine(st.text(2)), QString()});
        item->setIcon(0, icon);
    }
    if (st.failed() || !st.isValid())
        showError(st.errorText());
}

// Serves both the stored e-mails and one that was just written, so both kinds of row look the
// same.
void LendingForm::addFollowUpRow(const FollowUpEmail& email, const QString& record)
{
    auto* item = new QTreeWidgetItem(m_emails,
        {email.item, email.sent, email.loaned, email.due, email.returned, email.body, record});
    item->setIcon(0, commandIcon(u"mail-message-new"_s));
}

void LendingForm::fillFollowUpEmails(const QString& loanRecord)
{
    m_emails->clear();
    const SqlCommand emails = followUpEmailsQuery(loanRecord);
    Statement st = services().context.db.prepare(emails.sql, emails.values);
    // Columns 0 to 5 describe the e-mail. Column 6 is the e-mail's own record number and is passed
    // apart, because the last value in the braces is the loan's.
    while (st.next())
        addFollowUpRow(
            {st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), loanRecord},
            st.text(6));
    if (st.failed() || !st.isValid())
        showError(st.errorText());
}

// Fills the read-only fields that tie the loan to its item. The status is the item's present one;
// beforeWrite() works it out again when the loan is saved.
void LendingForm::lend(const LoanItem& item, const QString& status)
{
    control<QLineEdit>(u"itemname"_s)->setText(item.name);
    // The type is kept as the table's SQL name, which validate(), afterWrite() and
    // SaveLendingData() turn back into a table with lentItemTable().
    control<QLineEdit>(u"itemtype"_s)->setText(tableInfo(item.table).sqlName);
    control<QLineEdit>(u"itemid"_s)->setText(item.id);
    SetFormLoanStatusField(status, control<QLabel>(u"status"_s));
}

QString LendingForm::editTitle(const RecordValues& record) const
{
    // A loan reopened from an item takes the item's name from the list, even if the loan was
    // stored under another one. An item "Drill" gives the mode's title followed by "Drill's
    // details".
    const QString name = m_reopenedItem.isEmpty()
        ? record.value(tableInfo(TableId::Lending).columnIndex(u"itemname"_s))
        : m_reopenedItem;
    return modes().editTitle + name + u"'s details"_s;
}

// The first two calls read the borrower and the loanee id from the controls, so the record must
// already be shown in the fields. The e-mails are found by the loan's record number.
void LendingForm::recordLoaded(const RecordValues& record)
{
    GetLoaneeDetails(false);
    fillOpenLoans();
    fillFollowUpEmails(record.value(tableInfo(TableId::Lending).columnIndex(u"record"_s)));
}

// The borrower's page and the loans list are not declared fields, so they are emptied here.
void LendingForm::formCleared()
{
    clearBorrower();
    m_history->clear();
}

// Both parts are needed, because afterWrite() uses the type to find the table and the id to find
// the record that receives the status.
bool LendingForm::validate()
{
    if (lentItemTable(text(u"itemtype"_s)) && !text(u"itemid"_s).isEmpty())
        return true;
    showError(u"This loan names no book, gadget or inventory item, so it was not saved. Start "
              "a loan from the Books, Gadgets or Inventory list."_s);
    return false;
}

// The status follows from the dates as they stand at saving and from today's date, not from the
// word shown when the form opened.
void LendingForm::beforeWrite(RecordValues& record)
{
    const QString code
        = loanStatusFor(text(u"duedate"_s), text(u"returnedon"_s), services().context.today);
    // Shown in the label too, so the update writes the status whenever it changed.
    SetFormLoanStatusField(code, control<QLabel>(u"status"_s));
    // afterWrite() reads the code back from this record, so the loan and the item get the same
    // status.
    record[tableInfo(TableId::Lending).columnIndex(u"status"_s)] = code;
}

// Works from the record that was written and not from the controls. A failure must be returned,
// since the loan and the item's status belong to one transaction.
bool LendingForm::afterWrite(const RecordValues& record, QString& error)
{
    const TableInfo& lending = tableInfo(TableId::Lending);
    const auto table = lentItemTable(record.value(lending.columnIndex(u"itemtype"_s)));
    if (!table) {
        error = u"This loan names no book, gadget or inventory item."_s;
        return false;
    }
    return writeItemStatus(services().context.db, *table,
        record.value(lending.columnIndex(u"itemid"_s)),
        record.value(lending.columnIndex(u"status"_s)), error);
}

// Returns null when the type field names no table that can be lent from.
RecordForm* LendingForm::SelectLoanItemDisplayMode()
{
    const auto table = lentItemTable(text(u"itemtype"_s));
    if (!table)
        return nullptr;
    const QString title = TitlePrefix() + u"  This "_s + lentItemWord(*table)
        + u" has been borrowed by ["_s + text(u"borrower"_s) + u"]"_s;
    return openItemView(services(), *table, text(u"itemid"_s), title, this);
}

bool LendingForm::writeFollowUpEmail()
{
    // Only a loan opened for editing has a record number to keep the e-mail under; a new loan
    // passes an empty one.
    const QString loan
        = action() == FormAction::Edit ? services().context.form.editRecord : QString();
    const SentReminder sent = SendFollowUpEmail(services(),
        {borrowerField(u"email"_s)->text(), text(u"itemname"_s), text(u"borrower"_s),
            text(u"borrowedon"_s), text(u"duedate"_s), text(u"returnedon"_s), text(u"itemtype"_s),
            loan});
    // A row appears only when a copy was kept. The return value is separate and tells whether the
    // e-mail was sent.
    if (sent.kept)
        addFollowUpRow(sent.email, sent.record);
    return sent.sent;
}

// Sends the form's own save through the function that also refreshes the item's list row.
bool LendingForm::saveEntry()
{
    return SaveLendingData(*this);
}

// Returns null without a message when no table is listed, the table is not one of the three, no
// row is highlighted or the row has no record number.
LendingForm* SelectLendingMode(FormServices& services)
{
    AppContext& context = services.context;
    // Another open form keeps its record and mode: a loan started now would take them over.
    if (context.form.formOpen) {
        showOpenForm(services);
        return nullptr;
    }
    if (!context.currentTable)
        return nullptr;
    const TableId table = *context.currentTable;
    if (table != TableId::Books && table != TableId::Gadgets && table != TableId::Inventory)
        return nullptr;
    const int row = services.list.highlightedRow();
    if (row < 0)
        return nullptr;
    context.form.editRow = row;
    // The item's name is the text in the row's first cell; value(0) gives an empty name when the
    // row has no cells.
    const LoanItem item{table, services.list.recordAt(row), services.list.cellTexts(row).value(0)};
    if (item.id.isEmpty())
        return nullptr;
    return OpenAddLending(services, item, row);
}

LendingForm* OpenAddLending(FormServices& services, const LoanItem& item, int itemRow)
{
    FormState& form = services.context.form;
    // Checked here too, because this function can be called without going through
    // SelectLendingMode().
    if (form.formOpen) {
        showOpenForm(services);
        return nullptr;
    }
    const ItemLoanState state = readItemLoanState(services.context.db, item);
    if (!state.ok) {
        services.status.SetStat(state.error, StatusKind::Error);
        return nullptr;
    }
    // On loan and overdue both mean that a loan is still open, so that one is edited; with another
    // status a new loan is added.
    const bool out = state.status == LoanStatus::OnLoan || state.status == LoanStatus::OverDue;
    if (out) {
        // Set before open(), so that the form finds the open loan. The record number is the
        // loan's, but the row is the item's, since the item's table is the one listed.
        form.loanReopened = true;
        form.editRecord = state.openLoan;
        form.editRow = itemRow;
    }
    auto* lending = new LendingForm(services);
    // open() can free the form before it returns false. The guarded pointer is then null, and
    // deleting null does nothing.
    const QPointer<LendingForm> made(lending);
    if (out)
        lending->reopenLoanOf(item.name);
    else
        lending->lend(item, state.status);
    if (!lending->open(out ? FormAction::Edit : FormAction::Add)) {
        delete made.data(); // unless the close of a form closed while it opened freed it
        // No reopened loan is on the screen after a failed open, so the mark is taken back.
        form.loanReopened = false;
        return nullptr;
    }
    return lending;
}

bool SaveLendingData(LendingForm& form)
{
    // Saving closes the form: what the item's row needs is taken first.
    FormServices& services = form.services();
    // After save() only these copies and `services` are used, not `form`.
    const QString itemType = form.control<QLineEdit>(u"itemtype"_s)->text();
    const QString itemId = form.control<QLineEdit>(u"itemid"_s)->text();
    if (!form.save())
        return false;
    // The lent item's list row shows its new status when its table is listed.
    if (const auto table = lentItemTable(itemType)) {
        // Read again from the database, because the save changed the status in the item's record
        // and not in the list. If this read fails the result is still true, as the loan itself is
        // stored.
        const RecordLoad item = loadRecord(services.context.db, tableInfo(*table), itemId);
        if (item.ok && item.found)
            services.list.recordChanged(tableInfo(*table), -1, item.values);
    }
    return true;
}

} // namespace quorvex
