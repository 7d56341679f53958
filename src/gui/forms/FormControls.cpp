#include "forms/FormControls.h"

#include "forms/RecordForm.h"
#include "rtf/NoteText.h"
#include "shell/MainWindow.h"
#include "widgets/NoDatePicker.h"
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
    return SquashNote(*static_cast<QTextEdit*>(control)->document());
}

void setNoteText(QWidget* control, const QString& value)
{
    PutNote(*static_cast<QTextEdit*>(control)->document(), value);
}

void clearNoteOrPicture(QWidget* control)
{
    if (auto* note = qobject_cast<QTextEdit*>(control))
        note->setPlainText(RecordForm::donationSentence());
    else if (auto* picture = qobject_cast<QLabel*>(control)) {
        if (picture->property("pictureBox").toBool()) {
            QPixmap blank(picture->size());
            blank.fill(Qt::white);
            picture->setPixmap(blank);
        }
    }
}

void showRecordPicture(
    MainWindow& main, const QString& tableTitle, QWidget* control, const QString& value)
{
    Q_UNUSED(main);
    Q_UNUSED(tableTitle);
    Q_UNUSED(control);
    Q_UNUSED(value);
}

} // namespace

QWidget* makeNoteEditor(QWidget* parent)
{
    auto* editor = new QTextEdit(parent);
    editor->setAcceptRichText(true);
    editor->setLineWrapMode(QTextEdit::WidgetWidth);
    editor->setFont(QFont(QStringLiteral("Arial"), 12));
    editor->document()->setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Base, QColor(228, 228, 228));
    editor->setPalette(palette);
    return editor;
}

QWidget* makePictureBox(const QSize& size, QWidget* parent)
{
    auto* box = new QLabel(parent);
    box->setProperty("pictureBox", true);
    box->setFixedSize(size);
    box->setFrameShape(QFrame::Box);
    return box;
}

void SelectPictureLoadMode(MainWindow& main, const QString& tableTitle, QWidget* pictureBox)
{
    Q_UNUSED(main);
    Q_UNUSED(tableTitle);
    Q_UNUSED(pictureBox);
}

void LoadNote(MainWindow& main, QWidget* noteEditor)
{
    Q_UNUSED(main);
    Q_UNUSED(noteEditor);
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
