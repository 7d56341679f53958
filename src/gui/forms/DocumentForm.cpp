// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/DocumentForm.h"

#include "core/db/Database.h"
#include "core/documents/CategoryRule.h"
#include "core/documents/DocumentFile.h"
#include "core/documents/FindFile.h"
#include "core/files/RegularFile.h"
#include "core/text/Dates.h"
#include "core/text/ListCollation.h"
#include "core/text/TextUtils.h"
#include "gui/forms/DocumentRun.h"
#include "gui/platform/Requesters.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/ThemeColours.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <iterator>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

const QString InfoPage = u"Document information"_s;
const QString SystemPage = u"System information"_s;

// Colours of the state line: red for trouble, blue or green for a good file, and RelinkBlue for a
// file whose content differs after a relink.
const QColor Red(253, 2, 2);
const QColor Blue(22, 56, 233);
const QColor Green(72, 176, 109);
const QColor RelinkBlue(0, 0, 255);

// One attribute box: the column it is stored in, its caption and its tip.
struct Attribute
{
    const char* column;
    const char* text;
    const char* tip;
};

// The order is binding: fillSystemFields() pairs these rows by index with its own list of flags,
// so a row added or moved here must be added or moved there too.
constexpr Attribute Attributes[] = {
    {"readonly", "Read Only", "The system reported document read only state."},
    {"archive", "Archive", "The system reported document archive state."},
    {"system", "System", "The system reported document system state."},
    {"hidden", "Hidden", "The system reported document hidden state."},
    {"normal", "Normal", "The system reported document normal state."},
};

// The read-only fields the program fills: the dates and number of the first page, the
// whole second page.
const QStringList ReadOnlyFields = {u"added"_s, u"lastrun"_s, u"docnum"_s, u"filename"_s,
    u"directory"_s, u"filesize"_s, u"md5"_s, u"created"_s, u"accessed"_s, u"modified"_s};

} // namespace

const FormDeclaration& DocumentForm::declared()
{
    const auto field = [](const QString& tab, const char* label, const char* column, FieldKind kind,
                           const char* tip, TypingAid aid = TypingAid::None, bool cleared = true) {
        FormField declared = formField(tab, label, column, kind, tip, aid);
        declared.cleared = cleared;
        return declared;
    };
    const auto text = FieldKind::Text;
    const auto combo = FieldKind::Combo;
    static const FormDeclaration declaration = [&] {
        FormDeclaration d{
            .className = u"DocumentForm"_s,
            .table = TableId::Documents,
            .helpTopic = u"main-document-details.html"_s,
            .fields = {
                field(InfoPage, "Document added", "added", text,
                    "The date that this document was added to the database."),
                field(InfoPage, "Last run", "lastrun", text,
                    "The last time this document was viewed (run) by the system."),
                [&] {
                    FormField number = field(InfoPage, "", "docnum", text,
                        "Automatically generated system document number.");
                    number.icon = u":/icons/rows/document-present.svg"_s;
                    return number;
                }(),
                field(InfoPage, "Document title", "title", text, "User changeable document title.",
                    TypingAid::Recase),
                field(InfoPage, "Document owner", "owner", combo,
                    "The name of the owner of this document.", TypingAid::Recase),
                [&] {
                    FormField active = field(InfoPage, "Still active?", "active",
                        FieldKind::PickList, "Is the document currently active or not?");
                    active.items = {u"Yes"_s, u"No"_s};
                    return active;
                }(),
                field(InfoPage, "Document category", "category", combo,
                    "What category does this document belong to?", TypingAid::Recase),
                field(InfoPage, "SubCategory", "subcategory", combo,
                    "What subcategory does this document belong to?", TypingAid::Recase),
                [&] {
                    FormField note = field(InfoPage, "Document note", "note", FieldKind::Note,
                        "Personal notes about this document.", TypingAid::None, false);
                    note.size = {420, 120};
                    return note;
                }(),
                // The system page keeps its content through a clear.
                field(SystemPage, "File name", "filename", text, "System document filename.",
                    TypingAid::None, false),
                field(SystemPage, "Found in", "directory", text,
                    "The directory that this document is in.", TypingAid::None, false),
                field(SystemPage, "File size", "filesize", text,
                    "The system reported document file size.", TypingAid::None, false),
                field(SystemPage, "MD5", "md5", text, "MD5 checksum for this document.",
                    TypingAid::None, false),
                field(SystemPage, "File created", "created", text,
                    "The system reported document creation date.", TypingAid::None, false),
                field(SystemPage, "Accessed", "accessed", text,
                    "The system reported document last accessed date.", TypingAid::None, false),
                field(SystemPage, "Modified", "modified", text,
                    "The system reported document last modification date.", TypingAid::None,
                    false),
            },
            .buttons = {
                {FormCommand::Save, u"Save"_s, u"Save the document details to the database now."_s},
                {FormCommand::Clear, u"Clear"_s},
                {FormCommand::Close, u"Close"_s},
            },
            .firstField = u"title"_s,
            .fieldWidth = 340,
        };
        bool first = true;
        for (const Attribute& attribute : Attributes) {
            FormField box = field(SystemPage, first ? "File attributes" : "", attribute.column,
                FieldKind::Check, attribute.tip, TypingAid::None, false);
            box.beside = !first;
            d.fields.push_back(box);
            first = false;
        }
        return d;
    }();
    return declaration;
}

DocumentForm::DocumentForm(FormServices& services)
    : RecordForm(services, declared())
{
    for (const QString& name : ReadOnlyFields)
        control<QLineEdit>(name)->setReadOnly(true);
    for (const Attribute& attribute : Attributes) {
        auto* box = control<QCheckBox>(QString::fromLatin1(attribute.column));
        box->setText(QString::fromUtf8(attribute.text));
        // Flat: the boxes show what the file says; a click does not change them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
    }

    struct Extra
    {
        const char* name;
        const char* text;
        const char* icon;
        Qt::Key key;
        const char* tip;
        void (*run)(DocumentForm&);
    };
    const Extra extras[] = {
        {"importButton", "Import", "document-open", Qt::Key_I,
            "Select a document to import from disk with basic system details.", &ImportDocument},
        {"relinkButton", "Relink", "system-search", Qt::Key_R,
            "Find the missing file and relink the directory that it was found in if possible",
            &LinkMissingDocument},
        {"runButton", "Run", "media-playback-start", Qt::Key(0),
            "Run the document with the default windows document handler.",
            [](DocumentForm& form) { SelectRunMode(form.services()); }},
    };
    for (const Extra& extra : extras) {
        QPushButton* button
            = formButton(QString::fromUtf8(extra.text), QString::fromLatin1(extra.icon), this);
        button->setObjectName(QString::fromLatin1(extra.name));
        attachTip(button, QString::fromUtf8(extra.tip));
        const auto run = extra.run;
        connect(button, &QPushButton::clicked, this, [this, run] { run(*this); });
        if (extra.key != Qt::Key(0))
            bindKey(QKeySequence(Qt::ALT | extra.key), [this, run] { run(*this); });
        addBarButton(button);
    }
    addBarPicture(u":/icons/rows/document-present.svg"_s, 24);
    m_stateLine = new QLabel(this);
    m_stateLine->setObjectName(u"stateLine"_s);
    m_stateLine->setMinimumWidth(190);
    QFont bold = m_stateLine->font();
    bold.setBold(true);
    m_stateLine->setFont(bold);
    addToBottomBar(m_stateLine, 1);
    // This form closes with Alt+X as well.
    bindKey(QKeySequence(Qt::ALT | Qt::Key_X), [this] { closeForm(); });

    connect(control<QComboBox>(u"category"_s), &QComboBox::activated, this,
        [this] { SetSubCategoryChoices(); });
}

// The subcategory list offers only the subcategories of a chosen category, in a list of its
// own in place of the column's earlier values.
void DocumentForm::prepareForm()
{
    auto* subcategories = control<QComboBox>(u"subcategory"_s);
    const QString shown = subcategories->currentText();
    subcategories->setModel(new QStandardItemModel(subcategories));
    subcategories->lineEdit()->setCompleter(nullptr);
    subcategories->setEditText(shown);
}

// The record number of the row being edited, taken from the values as loaded; empty in an add,
// where no row exists yet.
QString DocumentForm::shownRecord() const
{
    return action() == FormAction::Edit
        ? loadedRecord().value(tableInfo(TableId::Documents).columnIndex(u"record"_s))
        : QString();
}

// Works for the fields declared as plain text only; owner, category and subcategory are combos and
// are reached through QComboBox.
QString DocumentForm::text(const QString& column) const
{
    return control<QLineEdit>(column)->text();
}

void DocumentForm::setText(const QString& column, const QString& value)
{
    control<QLineEdit>(column)->setText(value);
}

// Nothing is put between the two parts, so the directory must end with its own separator:
// "C:/docs/" and "a.txt" give "C:/docs/a.txt".
QString DocumentForm::filePath() const
{
    return text(u"directory"_s) + text(u"filename"_s);
}

void DocumentForm::setState(const QString& text, QColor colour)
{
    m_stateLine->setText(text);
    setThemedTextColour(m_stateLine, colour);
}

// Compares the file on disk with the md5 in the form and reports the result in the state line.
// Only a readable file with another md5 alters fields, and the new values reach the database only
// with a save. After a failed load there is nothing meaningful to compare.
void DocumentForm::checkDocumentFile()
{
    if (loadFailed())
        return;
    const QString path = filePath();
    const Fingerprint fresh = fingerprintFile(path);
    if (fresh.state == Fingerprint::State::Missing) {
        setState(u"< Document missing! >"_s, Red);
        return;
    }
    // A file that is there but cannot be read keeps what is stored: an empty fingerprint
    // would wipe the stored one on saving.
    if (fresh.state == Fingerprint::State::Unreadable) {
        setState(u"< Could not read the file! >"_s, Red);
        return;
    }
    // The date and the md5 are renewed together, so that a later save stores a pair describing the
    // same content.
    if (fresh.md5 != text(u"md5"_s)) {
        setText(u"modified"_s, formatDate(fileModifiedDate(path)));
        setText(u"md5"_s, fresh.md5);
        setState(u"< Document changed! >"_s, Red);
        return;
    }
    setState(u"< Document okay! >"_s, Blue);
}

void DocumentForm::SetSubCategoryChoices()
{
    const QString category = control<QComboBox>(u"category"_s)->currentText();
    if (category.isEmpty())
        return;
    auto* subcategories = control<QComboBox>(u"subcategory"_s);
    const QString shown = subcategories->currentText();
    subcategories->clear();
    Database& db = services().context.db;
    Statement st = db.prepare(u"SELECT DISTINCT subcategory FROM documents WHERE category=? "
                              "ORDER BY "_s
            + collated(u"subcategory"_s) + u", subcategory"_s,
        {category});
    while (st.next())
        if (!st.text(0).isEmpty())
            subcategories->addItem(st.text(0));
    if (st.failed() || !st.isValid())
        showError(st.errorText());
    // Refilling the list does not change what the field shows.
    subcategories->setEditText(shown);
}

// Fills the whole system page from one reading of the file, replacing what a former file left
// there, attribute boxes included.
void DocumentForm::fillSystemFields(const DocumentFile& file)
{
    setText(u"filename"_s, file.fileName);
    setText(u"directory"_s, file.directory);
    setText(u"filesize"_s, ByteCalc(file.size, 2));
    setText(u"md5"_s, file.fingerprint.md5);
    setText(u"created"_s, formatDate(file.created));
    setText(u"accessed"_s, formatDate(file.accessed));
    setText(u"modified"_s, formatDate(file.modified));
    // Must match Attributes in order and length, since the loop uses one index for both; a missing
    // flag would be read past the end of this array.
    const bool flags[] = {file.readOnly, file.archive, file.system, file.hidden, file.normal};
    for (std::size_t i = 0; i < std::size(Attributes); ++i)
        control<QCheckBox>(QString::fromLatin1(Attributes[i].column))->setChecked(flags[i]);
}

void DocumentForm::importFile(const QString& path)
{
    AppContext& context = services().context;
    setText(u"added"_s, TodayDate(context.today));
    setText(u"lastrun"_s, u"00/00/0000"_s);
    setText(u"docnum"_s, documentNumber(QDateTime::currentDateTime()));
    if (const auto owner = importOwner(context.prefs))
        control<QComboBox>(u"owner"_s)->setEditText(*owner);
    SetSubCategoryChoices();
    const DocumentFile file = readDocumentFile(path);
    setText(u"title"_s, documentTitle(file.fileName));
    fillSystemFields(file);
    if (const auto categories = categoriesFor(context.prefs, file.directory)) {
        control<QComboBox>(u"category"_s)->setEditText(categories->category);
        if (categories->subcategory)
            control<QComboBox>(u"subcategory"_s)->setEditText(*categories->subcategory);
    }
}

// Takes only the directory from the path found; the file name in the form stays. The file is then
// checked much as in checkDocumentFile(), with the state line's own wording for a relink.
void DocumentForm::relinkTo(const QString& foundPath)
{
    // Set first, because filePath() reads this field and would otherwise still give the old place.
    setText(u"directory"_s, directoryOf(foundPath));
    const QString path = filePath();
    const Fingerprint fresh = fingerprintFile(path);
    if (fresh.state == Fingerprint::State::Missing) {
        setState(u"File missing!"_s, Red);
        return;
    }
    // A provisional verdict: the checks below replace it when the file cannot be read or its md5
    // differs, so it remains only for an unchanged file.
    setState(u"File okay!"_s, Green);
    if (fresh.state == Fingerprint::State::Unreadable) {
        setState(u"File okay! Could not read the file"_s, Red);
        return;
    }
    if (fresh.md5 != text(u"md5"_s)) {
        setText(u"modified"_s, formatDate(fileModifiedDate(path)));
        setText(u"md5"_s, fresh.md5);
        setState(u"File changed!"_s, RelinkBlue);
    }
}

void DocumentForm::showFingerprint(const QString& md5)
{
    setText(u"md5"_s, md5);
}

// An empty lastRun keeps the date shown, whereas accessed and modified are written even when
// empty.
void DocumentForm::showRunDates(
    const QString& lastRun, const QString& accessed, const QString& modified)
{
    if (!lastRun.isEmpty())
        setText(u"lastrun"_s, lastRun);
    setText(u"accessed"_s, accessed);
    setText(u"modified"_s, modified);
}

// Returns null when no form was opened, so callers must test the result.
DocumentForm* OpenEditDocument(FormServices& services)
{
    DocumentForm* form = openRecordForm<DocumentForm>(services, FormAction::Edit);
    // After the form took its after-load snapshot, so that a changed file's new fingerprint
    // and date count as changes a save writes.
    if (form)
        form->checkDocumentFile();
    return form;
}

void ImportDocument(DocumentForm& form)
{
    Requesters* requesters = form.services().platform.requesters;
    if (!requesters)
        return;
    const QString path = requesters->openFile(
        &form, u"Import document"_s, QString(), u"Any document file (*)|*"_s);
    if (path.isEmpty())
        return;
    if (const QString refused = notRegularFileError(path); !refused.isEmpty()) {
        form.services().status.SetStat(refused, StatusKind::Error);
        return;
    }
    form.importFile(path);
}

// Searches for the file name shown, starting at the document directory of the preferences or, if
// none is set, at the program's current directory. When nothing is found, the fields and the state
// line stay as they were.
void LinkMissingDocument(DocumentForm& form)
{
    const QString name = form.control<QLineEdit>(u"filename"_s)->text();
    QString base = form.services().context.prefs.baseDocumentDir;
    if (base.isEmpty())
        base = QDir::currentPath();
    const QString found = FindFile(name, base, true);
    if (found.isEmpty())
        return;
    form.relinkTo(found);
}

} // namespace quorvex
