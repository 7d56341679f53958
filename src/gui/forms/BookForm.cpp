// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BookForm.h"

#include "gui/forms/LoanHistoryList.h"

#include <QComboBox>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Declares the book form's fields, buttons and pages, and adds what the declaration does not
// cover: a label in the bottom bar and a list of the book's loans. The RecordForm base receives
// the declaration; the overrides then keep the loan list in step as a record is loaded or the form
// is cleared, and cut the form down for viewing. Controls, buttons and tabs are found by their
// text names, so a name changed in the declaration must also change where it is looked up.
const QString MainPage = u"Main book details"_s;

// The noun completes the button's text: "title" gives "Search the bookseller for this title". The
// name is the key that fieldButton() later takes.
FieldButton searchButton(const QString& name, const QString& what, const QString& tip)
{
    return {name, u"system-file-manager"_s, u"Search the bookseller for this "_s + what, tip};
}

// Works like searchButton, but the noun becomes a possessive: "author" gives "Visit the author's
// web page".
FieldButton webButton(const QString& name, const QString& what, const QString& tip)
{
    return {name, u"go-jump"_s, u"Visit the "_s + what + u"'s web page"_s, tip};
}

} // namespace

const FormDeclaration& BookForm::declared()
{
    // formField fills the common parts and the button is added afterwards; a field that passes
    // none keeps an empty FieldButton. Nothing is captured because MainPage is at namespace scope.
    const auto field = [](const char* label, const char* column, FieldKind kind, const char* tip,
                           TypingAid aid = TypingAid::Recase, FieldButton button = {}) {
        FormField declared = formField(MainPage, label, column, kind, tip, aid);
        declared.button = std::move(button);
        return declared;
    };
    const auto combo = FieldKind::Combo;
    // Initialised once, on the first call, and shared by every book form after that. The tab
    // titles given here matter elsewhere: the note and picture commands name their tabs, and
    // restrictForView removes "Front cover" by the same text.
    static const FormDeclaration declaration{
        .className = u"BookForm"_s,
        .table = TableId::Books,
        .helpTopic = u"book-details.html"_s,
        .fields = {
            field("Book title", "title", combo, "The book title.", TypingAid::Recase,
                searchButton(u"findTitle"_s, u"title"_s, u"Search for this book on Amazon(TM)."_s)),
            field("Author", "author", combo, "Book author's name.", TypingAid::Recase,
                searchButton(
                    u"findAuthor"_s, u"author"_s, u"Search for this author on Amazon(TM)."_s)),
            field("Author's web", "authorweb", combo, "Book author's web page.", TypingAid::None,
                webButton(u"authorWebButton"_s, u"author"_s,
                    u"Visit this author's web page with your default Windows web browser."_s)),
            field("Publisher", "publisher", combo, "Book publisher's name.", TypingAid::Recase,
                searchButton(u"findPublisher"_s, u"publisher"_s,
                    u"Search for this author on Amazon(TM)."_s)),
            field("Published", "published", FieldKind::Date,
                "What date was this book published on?", TypingAid::None),
            field("Publisher's web", "publisherweb", combo, "The book publisher's web page.",
                TypingAid::None,
                webButton(u"publisherWebButton"_s, u"publisher"_s,
                    u"Visit this publisher's web page with your default Windows web browser."_s)),
            field("No of pages", "nopages", FieldKind::Text,
                "How many pages does this book contain?", TypingAid::Digits),
            field("Binding", "binding", combo,
                "Book binding type (I.e. Paper back, hard back, plastic, metal)."),
            field("Barcode", "barcode", FieldKind::Text,
                "The original book barcode (Or your local library barcode).", TypingAid::None),
            field("ISBN", "isbn", combo, "I.S.B.N. number.", TypingAid::Recase,
                {u"fetchIsbn"_s, u"document-properties"_s,
                    u"Fetch the book's details from the web"_s, {}}),
            field("Part of series", "series", combo, "What series does this book belong to?"),
            field("Category", "category", combo, "What category does this book belong to?"),
            field("Rating", "rating", combo, "What rating would you give this book?"),
            field("Owner", "owner", combo, "Who is the owner of this book?"),
            {.tab = u"Book comments"_s,
                .label = u"Book comments"_s,
                .column = u"comment"_s,
                .kind = FieldKind::Note,
                .tip = u"Personal comments about this book."_s},
            {.tab = u"Front cover"_s,
                .label = u"Book cover"_s,
                .column = u"picture"_s,
                .kind = FieldKind::Picture,
                .tip = u"This is the front cover of the book."_s,
                .size = {335, 271}},
            // The bottom bar's loan status word; the clear command leaves it.
            {.column = u"status"_s,
                .kind = FieldKind::Status,
                .cleared = false,
                .icon = u":/icons/rows/book.svg"_s},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the book information to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Note, u"Load note"_s, {}, u"Book comments"_s},
            {FormCommand::Picture, u"Load picture"_s, {}, u"Front cover"_s},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 360,
    };
    return declaration;
}

BookForm::BookForm(FormServices& services)
    : RecordForm(services, declared())
{
    m_webLookup = new QLabel(this);
    // The label gets no text here, so the minimum width holds its place while it is empty.
    m_webLookup->setMinimumWidth(150);
    addToBottomBar(m_webLookup, 1);

    m_history = makeLoanHistoryList(this);
    // This tab is not among the declared fields, so the list is placed on it by hand.
    // restrictForView looks the tab up by the same title.
    page(u"Book loan history"_s)->addWidget(m_history);
    attachTip(m_history, u"Show the loan history for this book"_s);

    connectWebButtons();
}

// The record is not used because the history is looked up by the title combo's text. The combos
// must therefore already hold the new values when this runs, or the loans of the previous title
// would be listed.
void BookForm::recordLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    fillLoanHistory();
}

// The loan list is not a declared field, so it is emptied here; otherwise the last book's loans
// would stay beside a blank form.
void BookForm::formCleared()
{
    m_history->clear();
}

// Adds the book form's own limits after those of the base. recordLoaded and formCleared use
// m_history without a check, so removing its tab must leave the list itself alive if either runs
// later.
void BookForm::restrictForView()
{
    RecordForm::restrictForView();
    removeTab(u"Front cover"_s);
    removeTab(u"Book loan history"_s);
    // These are the six buttons named in the declaration. The result of fieldButton() is used
    // unchecked, so each name must match one declared there; a new field button needs adding here
    // too if a view is to have it disabled.
    for (const QString& name : {u"findTitle"_s, u"findAuthor"_s, u"findPublisher"_s, u"fetchIsbn"_s,
             u"authorWebButton"_s, u"publisherWebButton"_s})
        fieldButton(name)->setEnabled(false);
}

// The names are column names from the declaration, not labels. The picture's tab is the one
// restrictForView takes away, and the status is the loan word in the bottom bar.
QStringList BookForm::columnsHiddenInView() const
{
    return {u"picture"_s, u"status"_s};
}

// Reads the title as it stands in the combo, including an empty one, and refills the list from the
// database. A failure is shown to the user with the text the helper leaves in error.
void BookForm::fillLoanHistory()
{
    QString error;
    // The quorvex:: prefix is required: this method has the same name and would hide the free
    // function, so an unqualified call would not compile with these arguments.
    if (!quorvex::fillLoanHistory(
            m_history, services().context.db, control<QComboBox>(u"title"_s)->currentText(), error))
        showError(error);
}

} // namespace quorvex
