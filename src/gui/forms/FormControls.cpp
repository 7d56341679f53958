#include "forms/FormControls.h"

#include "forms/RecordForm.h"
#include "notes/NoteActions.h"
#include "pictures/PictureActions.h"
#include "rtf/NoteText.h"
#include "shell/MainWindow.h"
#include "widgets/NoDatePicker.h"
#include "widgets/NoteEditor.h"
#include "widgets/PictureBox.h"
#include "widgets/StatusLabel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTreeWidget>

namespace quorvex {

namespace {

QString noteText(QWidget* control)
{
    return static_cast<NoteEditor*>(control)->note();
}

void setNoteText(QWidget* control, const QString& value)
{
    static_cast<NoteEditor*>(control)->setNote(value);
}

void clearNoteOrPicture(QWidget* control)
{
    if (auto* note = qobject_cast<QTextEdit*>(control))
        note->setPlainText(RecordForm::donationSentence());
    else if (auto* picture = qobject_cast<PictureBox*>(control))
        picture->showBlank();
}

void showRecordPicture(
    MainWindow& main, const QString& tableTitle, QWidget* control, const QString& value)
{
    AppContext& context = main.context();
    LoadRecordPicture(tableTitle, value, *static_cast<PictureBox*>(control), context.paths,
        context.form, main.status());
}

} // namespace

QWidget* makeNoteEditor(QWidget* parent)
{
    auto* editor = new NoteEditor(parent);
    editor->setGreyBackground(true);
    return editor;
}

QWidget* makePictureBox(const QSize& size, QWidget* parent)
{
    auto* box = new PictureBox(size, parent);
    box->showBlank();
    return box;
}

void SelectPictureLoadMode(MainWindow& main, const QString& tableTitle, QWidget* pictureBox)
{
    Requesters* requesters = main.platform().requesters;
    if (!requesters)
        return;
    AppContext& context = main.context();
    PictureServices services{context.paths, context.prefs, context.form, main.status(), *requesters,
        pictureBox->window()};
    quorvex::SelectPictureLoadMode(tableTitle, *static_cast<PictureBox*>(pictureBox), services);
}

void LoadNote(MainWindow& main, QWidget* noteEditor)
{
    Requesters* requesters = main.platform().requesters;
    if (!requesters)
        return;
    quorvex::LoadNote(*static_cast<QTextEdit*>(noteEditor), *requesters, main.context().prefs,
        main.status(), noteEditor->window());
}

QString notePlainText(const QString& storedNote)
{
    QTextDocument document;
    PutNote(document, storedNote);
    QString text = document.toPlainText();
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QChar::ParagraphSeparator, QLatin1Char(' '));
    text.replace(QChar::LineSeparator, QLatin1Char(' '));
    return text;
}

bool controlFitsKind(const QWidget* control, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return qobject_cast<const QLineEdit*>(control);
    case FieldKind::Combo:
        return qobject_cast<const QComboBox*>(control);
    case FieldKind::Check:
        return qobject_cast<const QCheckBox*>(control);
    case FieldKind::Date:
        return qobject_cast<const NoDatePicker*>(control);
    case FieldKind::Status:
        return qobject_cast<const QLabel*>(control);
    case FieldKind::Note:
        return qobject_cast<const NoteEditor*>(control);
    case FieldKind::Picture:
        return qobject_cast<const PictureBox*>(control);
    }
    return false;
}

QString readFormControl(MainWindow& main, QWidget* control, FieldKind kind)
{
    switch (kind) {
    case FieldKind::Text:
        return static_cast<QLineEdit*>(control)->text();
    case FieldKind::Combo:
        return static_cast<QComboBox*>(control)->currentText();
    case FieldKind::Check:
        return checkText(static_cast<QCheckBox*>(control)->isChecked());
    case FieldKind::Date:
        return static_cast<NoDatePicker*>(control)->text();
    case FieldKind::Status:
        return formLoanStatusCode(static_cast<QLabel*>(control));
    case FieldKind::Note:
        return noteText(control);
    case FieldKind::Picture:
        return main.context().form.pictureFile;
    }
    return {};
}

void writeFormControl(MainWindow& main, const QString& tableTitle, QWidget* control, FieldKind kind,
    const QString& value)
{
    switch (kind) {
    case FieldKind::Text:
        static_cast<QLineEdit*>(control)->setText(value);
        static_cast<QLineEdit*>(control)->setCursorPosition(0);
        break;
    case FieldKind::Combo:
        static_cast<QComboBox*>(control)->setEditText(value);
        break;
    case FieldKind::Check:
        static_cast<QCheckBox*>(control)->setChecked(checkedFromText(value));
        break;
    case FieldKind::Date:
        static_cast<NoDatePicker*>(control)->setText(value);
        break;
    case FieldKind::Status:
        SetFormLoanStatusField(value, static_cast<QLabel*>(control));
        break;
    case FieldKind::Note:
        setNoteText(control, value);
        break;
    case FieldKind::Picture:
        showRecordPicture(main, tableTitle, control, value);
        break;
    }
}

void ClearDataForm(const std::vector<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (auto* picker = qobject_cast<NoDatePicker*>(control))
            picker->clearDate();
        else if (auto* check = qobject_cast<QCheckBox*>(control))
            check->setChecked(false);
        else if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->isEditable() ? combo->setEditText(QString()) : combo->setCurrentIndex(-1);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->clear();
        else if (auto* list = qobject_cast<QTreeWidget*>(control))
            list->clear();
        else
            clearNoteOrPicture(control);
    }
}

} // namespace quorvex
