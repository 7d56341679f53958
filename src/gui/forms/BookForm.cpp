#include "forms/BookForm.h"

#include "forms/FormControls.h"
#include "forms/FormLayout.h"
#include "forms/RunWebAddress.h"
#include "shell/MainWindow.h"
#include "widgets/BalloonTips.h"
#include "widgets/FieldHelpers.h"
#include "widgets/NoDatePicker.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

namespace {
const QString Books = QStringLiteral("Books");
const QSize CoverSize(335, 271);
} // namespace

FormModes BookForm::bookModes()
{
    return {QStringLiteral("Add Book"), QStringLiteral("Edit Book"),
        QStringLiteral("  Add a new book to the library"),
        QStringLiteral("  Edit the current book's details")};
}

BookForm::BookForm(MainWindow& main)
    : RecordForm(main, TableId::Books, bookModes())
{
    build();

    bindCombo(m_title, QStringLiteral("title"));
    bindCombo(m_author, QStringLiteral("author"));
    bindCombo(m_authorWeb, QStringLiteral("authorweb"));
    bindCombo(m_publisher, QStringLiteral("publisher"));
    bind(m_published, QStringLiteral("published"), FieldKind::Date);
    bindCombo(m_publisherWeb, QStringLiteral("publisherweb"));
    bind(m_pages, QStringLiteral("nopages"), FieldKind::Text);
    bindCombo(m_binding, QStringLiteral("binding"));
    bind(m_barcode, QStringLiteral("barcode"), FieldKind::Text);
    bindCombo(m_isbn, QStringLiteral("isbn"));
    bindCombo(m_series, QStringLiteral("series"));
    bindCombo(m_category, QStringLiteral("category"));
    bind(m_comment, QStringLiteral("comment"), FieldKind::Note);
    bind(m_cover, QStringLiteral("picture"), FieldKind::Picture);
    bindCombo(m_rating, QStringLiteral("rating"));
    bindCombo(m_owner, QStringLiteral("owner"));
    bind(m_status, QStringLiteral("status"), FieldKind::Status);

    for (QComboBox* combo : {m_title, m_author, m_publisher, m_binding, m_isbn, m_series,
             m_category, m_rating, m_owner})
        recaseAsTyped(combo, MixedComboCase);
    digitsOnly(m_pages);

    // Everything but the two labels of the bottom bar.
    setClearedControls({m_title, m_author, m_authorWeb, m_publisher, m_published, m_publisherWeb,
        m_pages, m_binding, m_barcode, m_isbn, m_series, m_category, m_rating, m_owner, m_comment,
        m_cover, m_history});
    setFirstField(m_title);
    setHelpTopic(QStringLiteral("book-details.html"));
    setTips({
        {m_title, QStringLiteral("The book title.")},
        {m_findTitle, QStringLiteral("Search for this book on Amazon(TM).")},
        {m_author, QStringLiteral("Book author's name.")},
        {m_findAuthor, QStringLiteral("Search for this author on Amazon(TM).")},
        {m_authorWeb, QStringLiteral("Book author's web page.")},
        {m_authorWebButton,
            QStringLiteral("Visit this author's web page with your default Windows web browser.")},
        {m_publisher, QStringLiteral("Book publisher's name.")},
        {m_findPublisher, QStringLiteral("Search for this author on Amazon(TM).")},
        {m_published, QStringLiteral("What date was this book published on?")},
        {m_publisherWeb, QStringLiteral("The book publisher's web page.")},
        {m_publisherWebButton,
            QStringLiteral("Visit this publisher's web page with your default "
                           "Windows web browser.")},
        {m_pages, QStringLiteral("How many pages does this book contain?")},
        {m_binding,
            QStringLiteral("Book binding type (I.e. Paper back, hard back, plastic, metal).")},
        {m_barcode, QStringLiteral("The original book barcode (Or your local library barcode).")},
        {m_isbn, QStringLiteral("I.S.B.N. number.")},
        {m_series, QStringLiteral("What series does this book belong to?")},
        {m_category, QStringLiteral("What category does this book belong to?")},
        {m_rating, QStringLiteral("What rating would you give this book?")},
        {m_owner, QStringLiteral("Who is the owner of this book?")},
        {m_comment, QStringLiteral("Personal comments about this book.")},
        {m_cover, QStringLiteral("This is the front cover of the book.")},
        {m_history, QStringLiteral("Show the loan history for this book")},
        {m_save, QStringLiteral("Save the book information to the database.")},
        {m_clear, CommonTips::clear()},
        {m_noteButton, CommonTips::note()},
        {m_pictureButton, CommonTips::picture()},
        {m_close, CommonTips::close()},
    });

    const auto save = [this] { SaveBookData(*this); };
    const auto loadNote = [this] { LoadNote(mainWindow(), m_comment); };
    const auto loadPicture = [this] { SelectPictureLoadMode(mainWindow(), Books, m_cover); };
    const auto authorWeb = [this] { RunWebAddress(mainWindow(), m_authorWeb->currentText()); };
    const auto publisherWeb
        = [this] { RunWebAddress(mainWindow(), m_publisherWeb->currentText()); };
    const auto pending = [this] { webFunctionPending(); };

    addShortcut(QKeySequence(Qt::ALT | Qt::Key_S), save);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_C), [this] { clear(); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_N), loadNote);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_P), loadPicture);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_E), [this] { closeForm(); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_T), pending);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_A), pending);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_H), authorWeb);
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_W), publisherWeb);

    connect(m_save, &QPushButton::clicked, this, save);
    connect(m_clear, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(m_noteButton, &QPushButton::clicked, this, loadNote);
    connect(m_pictureButton, &QPushButton::clicked, this, loadPicture);
    connect(m_authorWebButton, &QToolButton::clicked, this, authorWeb);
    connect(m_publisherWebButton, &QToolButton::clicked, this, publisherWeb);
    for (QToolButton* button : {m_findTitle, m_findAuthor, m_findPublisher, m_fetchIsbn})
        connect(button, &QToolButton::clicked, this, pending);
}

void BookForm::build()
{
    m_tabs = new QTabWidget(this);
    m_tabs->addTab(buildMainPage(), QStringLiteral("Main book details"));
    m_tabs->addTab(buildCommentsPage(), QStringLiteral("Book comments"));
    m_tabs->addTab(buildCoverPage(), QStringLiteral("Front cover"));
    m_tabs->addTab(buildHistoryPage(), QStringLiteral("Book loan history"));

    m_save = formButton(QStringLiteral("Save"), QStringLiteral("document-save"), this);
    m_clear = formButton(QStringLiteral("Clear"), QStringLiteral("edit-clear"), this);
    m_close = formButton(QStringLiteral("Close"), QStringLiteral("system-log-out"), this);
    auto* statusIcon = new QLabel(this);
    statusIcon->setPixmap(QIcon(QStringLiteral(":/icons/rows/book.png")).pixmap(16, 16));
    m_status = new QLabel(this);
    m_status->setMinimumWidth(80);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);
    m_webLookup = new QLabel(this);
    m_webLookup->setMinimumWidth(150);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_save);
    bar->addWidget(m_clear);
    bar->addSpacing(12);
    bar->addWidget(statusIcon);
    bar->addWidget(m_status);
    bar->addWidget(m_webLookup, 1);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
    layout->addLayout(bar);
}

QWidget* BookForm::buildMainPage()
{
    auto* page = new QWidget;
    m_title = makeEditableCombo(page);
    m_author = makeEditableCombo(page);
    m_authorWeb = makeEditableCombo(page);
    m_publisher = makeEditableCombo(page);
    m_published = new NoDatePicker(page);
    m_publisherWeb = makeEditableCombo(page);
    m_pages = new QLineEdit(page);
    m_binding = makeEditableCombo(page);
    m_barcode = new QLineEdit(page);
    m_isbn = makeEditableCombo(page);
    m_series = makeEditableCombo(page);
    m_category = makeEditableCombo(page);
    m_rating = makeEditableCombo(page);
    m_owner = makeEditableCombo(page);

    m_findTitle = fieldButton(QStringLiteral("system-file-manager"),
        QStringLiteral("Search the bookseller for this title"), page);
    m_findAuthor = fieldButton(QStringLiteral("system-file-manager"),
        QStringLiteral("Search the bookseller for this author"), page);
    m_authorWebButton = fieldButton(
        QStringLiteral("go-jump"), QStringLiteral("Visit the author's web page"), page);
    m_findPublisher = fieldButton(QStringLiteral("system-file-manager"),
        QStringLiteral("Search the bookseller for this publisher"), page);
    m_publisherWebButton = fieldButton(
        QStringLiteral("go-jump"), QStringLiteral("Visit the publisher's web page"), page);
    m_fetchIsbn = fieldButton(QStringLiteral("document-properties"),
        QStringLiteral("Fetch the book's details from the web"), page);

    auto* grid = new QGridLayout(page);
    grid->setColumnMinimumWidth(1, 360);
    int row = 0;
    addFormRow(grid, row++, QStringLiteral("Book title"), m_title, m_findTitle);
    addFormRow(grid, row++, QStringLiteral("Author"), m_author, m_findAuthor);
    addFormRow(grid, row++, QStringLiteral("Author's web"), m_authorWeb, m_authorWebButton);
    addFormRow(grid, row++, QStringLiteral("Publisher"), m_publisher, m_findPublisher);
    addFormRow(grid, row++, QStringLiteral("Published"), m_published);
    addFormRow(
        grid, row++, QStringLiteral("Publisher's web"), m_publisherWeb, m_publisherWebButton);
    addFormRow(grid, row++, QStringLiteral("No of pages"), m_pages);
    addFormRow(grid, row++, QStringLiteral("Binding"), m_binding);
    addFormRow(grid, row++, QStringLiteral("Barcode"), m_barcode);
    addFormRow(grid, row++, QStringLiteral("ISBN"), m_isbn, m_fetchIsbn);
    addFormRow(grid, row++, QStringLiteral("Part of series"), m_series);
    addFormRow(grid, row++, QStringLiteral("Category"), m_category);
    addFormRow(grid, row++, QStringLiteral("Rating"), m_rating);
    addFormRow(grid, row++, QStringLiteral("Owner"), m_owner);
    grid->setRowStretch(row, 1);
    return page;
}

QWidget* BookForm::buildCommentsPage()
{
    auto* page = new QWidget;
    m_comment = makeNoteEditor(page);
    m_noteButton = formButton(QStringLiteral("Load note"), QStringLiteral("document-open"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Book comments"), page));
    layout->addWidget(m_comment, 1);
    layout->addWidget(m_noteButton, 0, Qt::AlignLeft);
    return page;
}

QWidget* BookForm::buildCoverPage()
{
    auto* page = new QWidget;
    m_cover = makePictureBox(CoverSize, page);
    m_pictureButton
        = formButton(QStringLiteral("Load picture"), QStringLiteral("document-open"), page);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(QStringLiteral("Book cover"), page));
    layout->addWidget(framedPicture(m_cover), 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(m_pictureButton, 0, Qt::AlignLeft);
    return page;
}

QWidget* BookForm::buildHistoryPage()
{
    auto* page = new QWidget;
    m_history = new QTreeWidget(page);
    m_history->setRootIsDecorated(false);
    m_history->setUniformRowHeights(true);
    m_history->setHeaderLabels({QStringLiteral("Person"), QStringLiteral("Date"),
        QStringLiteral("Comments"), QStringLiteral("record")});
    m_history->setColumnWidth(0, 160);
    m_history->setColumnWidth(1, 90);
    m_history->setColumnWidth(2, 240);
    m_history->setColumnHidden(3, true);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(m_history);
    return page;
}

void BookForm::recordLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    fillLoanHistory();
}

void BookForm::fillLoanHistory()
{
    Database& db = mainWindow().context().db;
    Statement st
        = db.prepare(QStringLiteral("SELECT borrower,duedate,note FROM lending WHERE itemname=?"),
            {m_title->currentText()});
    const QIcon icon(QStringLiteral(":/icons/rows/lending.png"));
    while (st.next()) {
        auto* item = new QTreeWidgetItem(
            m_history, {st.text(0), st.text(1), notePlainText(st.text(2)), QString()});
        item->setIcon(0, icon);
    }
    if (st.failed() || !st.isValid())
        showError(st.errorText());
}

void BookForm::webFunctionPending()
{
    showInformation(
        QStringLiteral("Looking up books on the web is not available in this version of Quorvex."));
}

BookForm* OpenAddBook(MainWindow& main)
{
    if (main.context().form.formOpen)
        return nullptr;
    auto* form = new BookForm(main);
    if (!form->openForAdd()) {
        delete form;
        return nullptr;
    }
    return form;
}

BookForm* OpenEditBook(MainWindow& main)
{
    if (main.context().form.formOpen)
        return nullptr;
    auto* form = new BookForm(main);
    if (!form->openForEdit()) {
        delete form;
        return nullptr;
    }
    return form;
}

bool SaveBookData(BookForm& form)
{
    return form.save();
}

} // namespace quorvex
