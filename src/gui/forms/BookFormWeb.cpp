// SPDX-License-Identifier: GPL-3.0-or-later
// The book form's web buttons: the book service lookup by ISBN and the bookseller searches.
#include "core/app/AppContext.h"
#include "core/books/BookLinks.h"
#include "core/pictures/PictureFiles.h"
#include "gui/forms/BookForm.h"
#include "gui/forms/ContactActions.h"
#include "gui/pictures/PictureActions.h"
#include "gui/platform/WebDownload.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/PictureBox.h"
#include "gui/windows/FormServices.h"

#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QSaveFile>
#include <QStyle>
#include <QToolButton>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// What the ISBN button does now, for assistive tools: it stops a lookup while one runs.
const QString FetchName = u"Fetch the book's details from the web"_s;
const QString CancelName = u"Stop fetching the book's details"_s;

} // namespace

// Ties each web action to its button and, except for the publisher search and the ISBN lookup, to
// an Alt key too. The keys are bound apart from the buttons, so disabling a button would not
// silence its key.
void BookForm::connectWebButtons()
{
    // The field is read when the action runs, not when it is wired, so the address opened is the
    // one shown at that moment.
    const auto authorWeb
        = [this] { RunWebAddress(services(), control<QComboBox>(u"authorweb"_s)->currentText()); };
    const auto publisherWeb = [this] {
        RunWebAddress(services(), control<QComboBox>(u"publisherweb"_s)->currentText());
    };
    const auto findTitle = [this] { FindBook(u"title"_s); };
    const auto findAuthor = [this] { FindAuthor(u"author"_s); };
    // In the read-only view the buttons are disabled and their keys do nothing.
    const auto unlessView = [this](std::function<void()> act) {
        // The inner lambda owns the action it was given, so the binding still works after this
        // method has returned.
        return [this, act = std::move(act)] {
            if (!isView())
                act();
        };
    };
    bindKey(QKeySequence(Qt::ALT | Qt::Key_T), unlessView(findTitle));
    bindKey(QKeySequence(Qt::ALT | Qt::Key_A), unlessView(findAuthor));
    bindKey(QKeySequence(Qt::ALT | Qt::Key_H), unlessView(authorWeb));
    bindKey(QKeySequence(Qt::ALT | Qt::Key_W), unlessView(publisherWeb));
    connect(fieldButton(u"authorWebButton"_s), &QToolButton::clicked, this, authorWeb);
    connect(fieldButton(u"publisherWebButton"_s), &QToolButton::clicked, this, publisherWeb);
    connect(fieldButton(u"findTitle"_s), &QToolButton::clicked, this, findTitle);
    connect(fieldButton(u"findAuthor"_s), &QToolButton::clicked, this, findAuthor);
    // The publisher goes through the author search; only the column it reads the text from
    // differs.
    connect(fieldButton(u"findPublisher"_s), &QToolButton::clicked, this,
        [this] { FindAuthor(u"publisher"_s); });
    // One button starts and stops the lookup. Its role is decided at the click from the running
    // download, so no separate flag can fall out of step.
    connect(fieldButton(u"fetchIsbn"_s), &QToolButton::clicked, this, [this] {
        if (isFetchingDetails())
            cancelBookDetails();
        else
            GetBookDetails();
    });
}

// startDownload() gets these limits when a step begins, so set them before the lookup they are
// meant for.
void BookForm::setDownloadLimits(const DownloadLimits& answer, const DownloadLimits& cover)
{
    m_answerLimits = answer;
    m_coverLimits = cover;
}

void BookForm::setLookupWords(const QString& words)
{
    m_webLookup->setText(words);
    showInformation(words);
}

// First step of a chain: the answer's download ends in answerReceived(), which may start the
// cover's download, which ends in coverReceived(). A call while either download runs does nothing.
void BookForm::GetBookDetails()
{
    if (isFetchingDetails())
        return;
    // The ISBN is kept because later messages must name the one asked for, even if the field is
    // edited while the download runs.
    m_lookupIsbn = control<QComboBox>(u"isbn"_s)->currentText();
    m_coverUrl.clear();
    const Link request = bookServiceLink(services().context.prefs.bookServiceUrl, m_lookupIsbn);
    if (!request.ok()) {
        showError(request.refusal);
        return;
    }
    setLookupWords(u"Fetching XML data"_s);
    startDownload(request.url, m_answerLimits, &BookForm::answerReceived);
}

void BookForm::startDownload(const QUrl& url, const DownloadLimits& limits,
    void (BookForm::*received)(const DownloadOutcome&))
{
    auto* download = new WebDownload(url, limits, this);
    connect(download, &WebDownload::finished, this, received);
    m_download = download;
    QToolButton* fetch = fieldButton(u"fetchIsbn"_s);
    m_fetchIcon = fetch->icon();
    fetch->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    fetch->setAccessibleName(CancelName);
    download->start();
}

void BookForm::endLookup()
{
    if (m_download)
        m_download->deleteLater();
    m_download = nullptr;
    QToolButton* fetch = fieldButton(u"fetchIsbn"_s);
    if (!m_fetchIcon.isNull())
        fetch->setIcon(m_fetchIcon);
    fetch->setAccessibleName(FetchName);
}

void BookForm::cancelBookDetails()
{
    if (!m_download)
        return;
    m_download->cancel();
    endLookup();
    m_webLookup->setText(u"Book lookup cancelled"_s);
    showInformation(u"The lookup of "_s + m_lookupIsbn + u" was cancelled"_s);
}

// Second step: stores the raw answer, fills the form from it and, if it names a cover, starts the
// cover's download. Each early return leaves the lookup finished, with the fields filled so far
// kept.
void BookForm::answerReceived(const DownloadOutcome& outcome)
{
    // Must come before startDownload() below: run afterwards, it would drop the cover's new
    // download and turn the button back too early.
    endLookup();
    const QString failed = u"Could not retrieve the information for "_s + m_lookupIsbn;
    if (!outcome.ok) {
        m_webLookup->setText(u"Book data not received"_s);
        showInformation(failed + u": "_s + outcome.error);
        return;
    }
    m_webLookup->setText(u"Book data received"_s);
    // BookReplyFile keeps the last answer for whoever wants to read it.
    QSaveFile reply(services().context.paths.bookReplyFile);
    // QSaveFile replaces the old file only on commit, so a short or failed write leaves the
    // previous answer whole. The lookup goes on either way, as it reads the bytes in memory.
    if (reply.open(QIODevice::WriteOnly) && reply.write(outcome.body) == outcome.body.size())
        reply.commit();

    const BookAnswer answer = readBookAnswer(outcome.body);
    if (!answer.ok()) {
        showInformation(failed + u": "_s + answer.error);
        return;
    }
    // The edits are applied in the order of the answer, which matters for the comment: a replace
    // after an append discards the appended text, the reverse keeps both.
    for (const BookEdit& edit : answer.edits)
        applyBookEdit(edit);
    if (answer.imageUrl.isEmpty()) {
        showInformation(u"There is no retrievable image for "_s + m_lookupIsbn);
        return;
    }
    // The address comes out of the answer, so it is parsed strictly, without repairing bad
    // characters, and checked before anything is requested from it.
    m_coverUrl = QUrl(answer.imageUrl, QUrl::StrictMode);
    if (!isDownloadableUrl(m_coverUrl)) {
        m_webLookup->setText(u"No picture received"_s);
        showInformation(u"The cover address is not a web address: "_s + answer.imageUrl);
        return;
    }
    startDownload(m_coverUrl, m_coverLimits, &BookForm::coverReceived);
}

// Writes one edit into its field on the form; nothing here saves the record. Combo fields take the
// value as edit text, so it need not be in their list.
void BookForm::applyBookEdit(const BookEdit& edit)
{
    const auto setCombo = [this](const char* column, const QString& text) {
        control<QComboBox>(QString::fromLatin1(column))->setEditText(text);
    };
    auto* comment = control<NoteEditor>(u"comment"_s);
    switch (edit.kind) {
    case BookEdit::Kind::LookupLabel:
        setLookupWords(edit.value);
        break;
    case BookEdit::Kind::Title:
        setCombo("title", edit.value);
        break;
    case BookEdit::Kind::Author:
        setCombo("author", edit.value);
        break;
    case BookEdit::Kind::Publisher:
        setCombo("publisher", edit.value);
        break;
    case BookEdit::Kind::Binding:
        setCombo("binding", edit.value);
        break;
    case BookEdit::Kind::Category:
        setCombo("category", edit.value);
        break;
    case BookEdit::Kind::Published:
        control<NoDatePicker>(u"published"_s)->setText(edit.value);
        break;
    case BookEdit::Kind::Pages:
        control<QLineEdit>(u"nopages"_s)->setText(edit.value);
        break;
    case BookEdit::Kind::AppendComment:
        // An empty note takes the text as its whole content; otherwise the text is added after
        // what is already there.
        if (comment->document()->isEmpty())
            comment->setPlainText(edit.value);
        else
            comment->append(edit.value);
        break;
    case BookEdit::Kind::ReplaceComment:
        comment->setPlainText(edit.value);
        break;
    }
}

// Last step: checks the bytes, saves them in the picture folder of the books and shows the saved
// file. A failure leaves the picture box as it was.
void BookForm::coverReceived(const DownloadOutcome& outcome)
{
    endLookup();
    const auto notReceived = [this](const QString& why) {
        m_webLookup->setText(u"No picture received"_s);
        showInformation(u"The cover for "_s + m_lookupIsbn + u" was not received: "_s + why);
    };
    if (!outcome.ok)
        return notReceived(outcome.error);
    // Decoding serves only as a test, for instance against an error page sent in place of a
    // picture; the bytes saved below are the received ones, not a re-encoded image.
    if (QImage::fromData(outcome.body).isNull())
        return notReceived(u"it is not a picture"_s);

    const AppContext& context = services().context;
    const std::optional<PictureSlot> slot = pictureSlotFor(context.paths, TableId::Books);
    // The file is named after the title shown now, which the answer may just have filled in: title
    // "Dune" with extension "jpg" gives "Dune.jpg".
    const QString name
        = control<QComboBox>(u"title"_s)->currentText() + u'.' + coverExtension(m_coverUrl);
    const PictureCopy placed = savePictureIntoFolder(outcome.body, name, slot->folder);
    if (placed.result == PictureCopy::Result::Failed)
        return notReceived(pictureCopyFailedMessage());
    m_webLookup->setText(u"Received picture"_s);
    // Loads the name the save reports, not the name asked for, so the record points at the file
    // really written.
    LoadRecordPicture(*slot, placed.fileName, *control<PictureBox>(u"picture"_s),
        services().context.form, services().status);
}

bool BookForm::FindBook(const QString& column)
{
    const QString title = control<QComboBox>(column)->currentText();
    if (title.isEmpty()) {
        showError(u"Cannot find the title as there was no title found to look for"_s);
        return false;
    }
    const Link link = bookTitleSearchLink(services().context.prefs.booksellerHost, title);
    if (!link.ok()) {
        showError(link.refusal);
        return false;
    }
    showInformation(u"Looking For "_s + titleSearchText(title) + u" on Amazon"_s);
    if (!services().platform.shell || !services().platform.shell->openUrl(link.url)) {
        showError(noProgramOpens(u"web addresses"_s));
        return false;
    }
    return true;
}

bool BookForm::FindAuthor(const QString& column)
{
    const QString author = control<QComboBox>(column)->currentText();
    if (author.isEmpty()) {
        showError(u"Cannot find the author as there was no author name found to look for"_s);
        return false;
    }
    const Link link = bookAuthorSearchLink(services().context.prefs.booksellerHost, author);
    if (!link.ok()) {
        showError(link.refusal);
        return false;
    }
    showInformation(u"Looking for "_s + authorSearchText(author) + u" on Amazon"_s);
    if (!services().platform.shell || !services().platform.shell->openUrl(link.url)) {
        showError(noProgramOpens(u"web addresses"_s));
        return false;
    }
    return true;
}

} // namespace quorvex
