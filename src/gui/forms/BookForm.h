#pragma once

#include "forms/RecordForm.h"

class QLabel;
class QTreeWidget;

namespace quorvex {

// The book form: four pages (main details, comments, front cover, loan history) and a
// bottom bar with the loan status word of the book.
class BookForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BookForm)

public:
    explicit BookForm(FormServices& services);

    static const FormDeclaration& declared();

    QTreeWidget* loanHistory() const { return m_history; }
    QLabel* webLookupLabel() const { return m_webLookup; }

    // Fills the loan history with the lending rows whose item name is the title shown.
    void fillLoanHistory();

protected:
    bool saveEntry() override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    void restrictForView() override;
    QStringList columnsHiddenInView() const override;

private:
    void webFunctionPending();

    QTreeWidget* m_history = nullptr;
    QLabel* m_webLookup = nullptr;
};

BookForm* OpenAddBook(FormServices& services);
BookForm* OpenEditBook(FormServices& services);
bool SaveBookData(BookForm& form);

} // namespace quorvex
