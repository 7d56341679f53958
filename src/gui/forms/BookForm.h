// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/books/BookAnswer.h"
#include "core/net/HttpDownload.h"
#include "gui/forms/RecordForm.h"
#include "gui/platform/WebDownload.h"

#include <QIcon>
#include <QPointer>

class QLabel;
class QTreeWidget;

namespace quorvex {

// The book form: four pages (main details, comments, front cover, loan history) and a
// bottom bar with the loan status word of the book and the web lookup's progress. Its web
// buttons fetch the book's details and cover from the book service and search the bookseller
// for the title, the author or the publisher.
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

    // GetBookDetails: fetches the answer for the ISBN shown and fills the form from it, then
    // its cover. Runs in the background; the ISBN button cancels it meanwhile.
    void GetBookDetails();
    bool isFetchingDetails() const { return m_download != nullptr; }
    void cancelBookDetails();
    // FindBook and FindAuthor: the bookseller's search for the text of a field ("title";
    // "author" or "publisher") in the web browser; false when there was nothing to search.
    bool FindBook(const QString& column);
    bool FindAuthor(const QString& column);

    void setDownloadLimits(const DownloadLimits& answer, const DownloadLimits& cover);

protected:
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    void restrictForView() override;
    QStringList columnsHiddenInView() const override;

private:
    void connectWebButtons();
    void answerReceived(const DownloadOutcome& outcome);
    void coverReceived(const DownloadOutcome& outcome);
    void applyBookEdit(const BookEdit& edit);
    void startDownload(const QUrl& url, const DownloadLimits& limits,
        void (BookForm::*received)(const DownloadOutcome&));
    void endLookup();
    void setLookupWords(const QString& words);

    QTreeWidget* m_history = nullptr;
    QLabel* m_webLookup = nullptr;

    QPointer<WebDownload> m_download; // the lookup's download under way
    QString m_lookupIsbn;
    QUrl m_coverUrl;
    QIcon m_fetchIcon; // the ISBN button's own icon while it stands for "cancel"
    DownloadLimits m_answerLimits{10'000, 30'000, 2 * 1024 * 1024};
    DownloadLimits m_coverLimits{10'000, 60'000, 20 * 1024 * 1024};
};

} // namespace quorvex
