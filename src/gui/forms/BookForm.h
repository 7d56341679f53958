#pragma once

#include "forms/RecordForm.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;

namespace quorvex {

class NoDatePicker;

// The book form: four pages (main details, comments, front cover, loan history) and a
// bottom bar with the loan status word of the book.
class BookForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookForm)

public:
    explicit BookForm(MainWindow& main);

    static FormModes bookModes();

    QTabWidget* tabs() const { return m_tabs; }
    QComboBox* titleCombo() const { return m_title; }
    QComboBox* authorCombo() const { return m_author; }
    QComboBox* authorWebCombo() const { return m_authorWeb; }
    QComboBox* publisherCombo() const { return m_publisher; }
    NoDatePicker* publishedPicker() const { return m_published; }
    QComboBox* publisherWebCombo() const { return m_publisherWeb; }
    QLineEdit* pagesField() const { return m_pages; }
    QComboBox* bindingCombo() const { return m_binding; }
    QLineEdit* barcodeField() const { return m_barcode; }
    QComboBox* isbnCombo() const { return m_isbn; }
    QComboBox* seriesCombo() const { return m_series; }
    QComboBox* categoryCombo() const { return m_category; }
    QComboBox* ratingCombo() const { return m_rating; }
    QComboBox* ownerCombo() const { return m_owner; }
    QWidget* commentEditor() const { return m_comment; }
    QWidget* coverPicture() const { return m_cover; }
    QTreeWidget* loanHistory() const { return m_history; }
    QLabel* statusLabel() const { return m_status; }
    QLabel* webLookupLabel() const { return m_webLookup; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* closeButton() const { return m_close; }

    // Fills the loan history with the lending rows whose item name is the title shown.
    void fillLoanHistory();

protected:
    void recordLoaded(const RecordValues& record) override;

private:
    void build();
    QWidget* buildMainPage();
    QWidget* buildCommentsPage();
    QWidget* buildCoverPage();
    QWidget* buildHistoryPage();
    void webFunctionPending();

    QTabWidget* m_tabs = nullptr;
    QComboBox* m_title = nullptr;
    QComboBox* m_author = nullptr;
    QComboBox* m_authorWeb = nullptr;
    QComboBox* m_publisher = nullptr;
    NoDatePicker* m_published = nullptr;
    QComboBox* m_publisherWeb = nullptr;
    QLineEdit* m_pages = nullptr;
    QComboBox* m_binding = nullptr;
    QLineEdit* m_barcode = nullptr;
    QComboBox* m_isbn = nullptr;
    QComboBox* m_series = nullptr;
    QComboBox* m_category = nullptr;
    QComboBox* m_rating = nullptr;
    QComboBox* m_owner = nullptr;
    QToolButton* m_findTitle = nullptr;
    QToolButton* m_findAuthor = nullptr;
    QToolButton* m_authorWebButton = nullptr;
    QToolButton* m_findPublisher = nullptr;
    QToolButton* m_publisherWebButton = nullptr;
    QToolButton* m_fetchIsbn = nullptr;
    QWidget* m_comment = nullptr;
    QPushButton* m_noteButton = nullptr;
    QWidget* m_cover = nullptr;
    QPushButton* m_pictureButton = nullptr;
    QTreeWidget* m_history = nullptr;
    QLabel* m_status = nullptr;
    QLabel* m_webLookup = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_close = nullptr;
};

BookForm* OpenAddBook(MainWindow& main);
BookForm* OpenEditBook(MainWindow& main);
bool SaveBookData(BookForm& form);

} // namespace quorvex
