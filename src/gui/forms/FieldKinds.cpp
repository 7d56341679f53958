// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FieldKinds.h"

#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/forms/CheckText.h"
#include "gui/pictures/PictureActions.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/PictureBox.h"
#include "gui/widgets/StatusLabel.h"
#include "gui/windows/FormServices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <limits>

namespace quorvex {

namespace {

// Moves values as text between form controls and record columns, using one row of functions per
// FieldKind in the Adapters table. A caller picks the row with fieldAdapter, and the row's fits
// must hold for the control before read, write or clear is called, as these cast without checking.
// makeFieldControl builds a control that fits its kind, and attachTypingAid puts a filter on the
// user's typing. Most kinds keep their value in the widget, but a picture's file name lives in the
// form state reached through FieldContext.
constexpr int NoLengthLimit = std::numeric_limits<int>::max();

// Serves as the fits test of most kinds. qobject_cast gives null for a null control as well as for
// another class, so neither fits, while a subclass does.
template <typename Control> bool isA(const QWidget* control)
{
    return qobject_cast<const Control*>(control) != nullptr;
}

// The cast is unchecked: on a control of another class the behaviour is undefined, so the kind's
// fits must have held first.
template <typename Control> Control* as(QWidget* control)
{
    return static_cast<Control*>(control);
}

template <typename Control> const Control* as(const QWidget* control)
{
    return static_cast<const Control*>(control);
}

// Fills the clear slot of the read-only kinds, so a caller can call clear on any row without
// testing for null.
void noClear(QWidget*, const FieldContext&) { }

QString lineText(const QWidget* control, const FieldContext&)
{
    return as<QLineEdit>(control)->text();
}

void setLineText(QWidget* control, const QString& value, const FieldContext&)
{
    as<QLineEdit>(control)->setText(value);
    // setText leaves the cursor at the end, which would scroll a long value so that its beginning
    // is out of sight.
    as<QLineEdit>(control)->setCursorPosition(0);
}

void clearLine(QWidget* control, const FieldContext&)
{
    as<QLineEdit>(control)->clear();
}

QString comboText(const QWidget* control, const FieldContext&)
{
    return as<QComboBox>(control)->currentText();
}

void setComboText(QWidget* control, const QString& value, const FieldContext&)
{
    // Only the edit line changes: a value that is not among the entries is shown without being
    // added to the list.
    as<QComboBox>(control)->setEditText(value);
}

void clearCombo(QWidget* control, const FieldContext&)
{
    as<QComboBox>(control)->setEditText(QString());
}

bool isPickList(const QWidget* control)
{
    return isA<QComboBox>(control) && !as<QComboBox>(control)->isEditable();
}

// A stored value the list does not offer becomes an entry of its own, so it is shown
// and saved back rather than lost.
void pickValue(QWidget* control, const QString& value, const FieldContext&)
{
    auto* combo = as<QComboBox>(control);
    // The match is case-sensitive so that a stored text comes back unchanged. With the entry
    // "Book" and the stored value "book", findText gives -1, "book" is appended and selected, and
    // a save writes "book" again.
    int index = combo->findText(value, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && !value.isEmpty()) {
        combo->addItem(value);
        index = combo->count() - 1;
    }
    // An empty value that is no entry arrives here as -1, which selects nothing and reads back as
    // empty text.
    combo->setCurrentIndex(index);
}

void clearPick(QWidget* control, const FieldContext&)
{
    as<QComboBox>(control)->setCurrentIndex(-1);
}

QString checkValue(const QWidget* control, const FieldContext&)
{
    return checkText(as<QCheckBox>(control)->isChecked());
}

void setCheckValue(QWidget* control, const QString& value, const FieldContext&)
{
    as<QCheckBox>(control)->setChecked(checkedFromText(value));
}

void clearCheck(QWidget* control, const FieldContext&)
{
    as<QCheckBox>(control)->setChecked(false);
}

QString dateValue(const QWidget* control, const FieldContext&)
{
    return as<NoDatePicker>(control)->text();
}

void setDateValue(QWidget* control, const QString& value, const FieldContext&)
{
    as<NoDatePicker>(control)->setText(value);
}

void clearDate(QWidget* control, const FieldContext&)
{
    as<NoDatePicker>(control)->clearDate();
}

// A spin box shows a stored text it cannot hold as its special-value text at the minimum,
// and reads it back until the user turns the value.
QString spinValue(const QWidget* control, const FieldContext&)
{
    const auto* spin = as<QSpinBox>(control);
    // At the minimum the special text is what the box displays, so it is the value: a stored "12
    // boxes" reads back as "12 boxes", not as "0".
    if (spin->value() == spin->minimum() && !spin->specialValueText().isEmpty())
        return spin->specialValueText();
    return QString::number(spin->value());
}

void setSpinValue(QWidget* control, const QString& value, const FieldContext&)
{
    auto* spin = as<QSpinBox>(control);
    bool ok = false;
    const int number = value.toInt(&ok);
    // The last test compares the number written out again with the stored text. "007" parses to 7,
    // but "7" differs from "007", so it is kept as text instead of being rewritten by the next
    // save.
    const bool fits = ok && number >= spin->minimum() && number <= spin->maximum()
        && QString::number(number) == value;
    spin->setSpecialValueText(fits ? QString() : value);
    // Moving to the minimum keeps the special text just set, because the valueChanged handler from
    // makeFieldControl drops it only at other values.
    spin->setValue(fits ? number : spin->minimum());
}

void clearSpin(QWidget* control, const FieldContext&)
{
    auto* spin = as<QSpinBox>(control);
    // Left in place, the old special text would be shown at the minimum and read back as the value
    // of the cleared field.
    spin->setSpecialValueText(QString());
    spin->setValue(spin->minimum());
}

QString noteValue(const QWidget* control, const FieldContext&)
{
    const auto* editor = as<NoteEditor>(control);
    // An empty editor stores no note rather than an empty RTF document.
    return editor->document()->isEmpty() ? QString() : editor->note();
}

void setNoteValue(QWidget* control, const QString& value, const FieldContext&)
{
    as<NoteEditor>(control)->setNote(value);
}

void clearNote(QWidget* control, const FieldContext&)
{
    // The editor is not empty after a clear, so noteValue returns a note holding this sentence
    // until the user removes it.
    as<NoteEditor>(control)->setPlainText(donationSentence());
}

QString pictureValue(const QWidget*, const FieldContext& context)
{
    // The name is read from the form state, not from the box, so two picture fields on one form
    // would share a single value.
    return context.services.context.form.pictureFile;
}

void setPictureValue(QWidget* control, const QString& value, const FieldContext& context)
{
    AppContext& app = context.services.context;
    // For a table without a picture slot nothing is loaded, and the box and the form state stay as
    // they were.
    if (const auto slot = pictureSlotFor(app.paths, context.table.id))
        LoadRecordPicture(
            *slot, value, *as<PictureBox>(control), app.form, context.services.status);
}

// A cleared picture box stands for no picture: the record saved afterwards has none.
void clearPicture(QWidget* control, const FieldContext& context)
{
    as<PictureBox>(control)->showBlank();
    // pictureValue reads this string, so blanking the box alone would leave the old file name to
    // be saved.
    context.services.context.form.pictureFile.clear();
}

QString statusValue(const QWidget* control, const FieldContext&)
{
    return formLoanStatusCode(as<QLabel>(control));
}

void setStatusValue(QWidget* control, const QString& value, const FieldContext&)
{
    SetFormLoanStatusField(value, as<QLabel>(control));
}

QString labelText(const QWidget* control, const FieldContext&)
{
    return as<QLabel>(control)->text();
}

void setLabelText(QWidget* control, const QString& value, const FieldContext&)
{
    as<QLabel>(control)->setText(value);
}

// Indexed by the numeric value of FieldKind, so the rows must follow the enum's order. PickList is
// 2 and takes the third row; a kind inserted in the enum needs its row at the same place here and
// its name in fieldKindName.
const FieldAdapter Adapters[] = {
    {isA<QLineEdit>, lineText, setLineText, clearLine}, // Text
    {isA<QComboBox>, comboText, setComboText, clearCombo}, // Combo
    {isPickList, comboText, pickValue, clearPick}, // PickList
    {isA<QCheckBox>, checkValue, setCheckValue, clearCheck}, // Check
    {isA<NoDatePicker>, dateValue, setDateValue, clearDate}, // Date
    {isA<QSpinBox>, spinValue, setSpinValue, clearSpin}, // Spin
    {isA<QLineEdit>, lineText, setLineText, clearLine}, // Money
    {isA<NoteEditor>, noteValue, setNoteValue, clearNote}, // Note
    {isA<PictureBox>, pictureValue, setPictureValue, clearPicture}, // Picture
    {isA<QLabel>, statusValue, setStatusValue, noClear}, // Status
    {isA<QLabel>, labelText, setLabelText, noClear}, // Label
};

} // namespace

QString donationSentence()
{
    return QStringLiteral("Please consider donating to this project to keep it alive. Thank you.");
}

const FieldAdapter& fieldAdapter(FieldKind kind)
{
    // There is no range check: kind must be one of the enumerators.
    return Adapters[std::size_t(kind)];
}

QString fieldKindName(FieldKind kind)
{
    static const char* const Names[] = {"text", "combo", "pick list", "check box", "date",
        "spin box", "money", "note", "picture", "status", "label"};
    return QString::fromLatin1(Names[std::size_t(kind)]);
}

// The control belongs to parent, or to the caller when parent is null. Only the two combo kinds
// use items, and only one-line fields, notes and pictures use size. A value outside the enum
// yields null.
QWidget* makeFieldControl(FieldKind kind, const QStringList& items, QSize size, QWidget* parent)
{
    switch (kind) {
    case FieldKind::Text:
    case FieldKind::Money: {
        auto* field = new QLineEdit(parent);
        // QLineEdit holds 32767 characters by default and setText cuts off the rest, so a longer
        // stored value would be shortened by the next save.
        field->setMaxLength(NoLengthLimit);
        if (size.width() > 0)
            field->setFixedWidth(size.width());
        return field;
    }
    case FieldKind::Combo: {
        QComboBox* combo = makeEditableCombo(parent);
        combo->lineEdit()->setMaxLength(NoLengthLimit);
        combo->addItems(items);
        return combo;
    }
    case FieldKind::PickList: {
        auto* combo = new QComboBox(parent);
        // Sized by the layout, not by its longest entry: a long stored value must not widen
        // the form.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(8);
        combo->addItems(items);
        // Filling an empty combo selects its first entry; undoing that keeps a new record from
        // saving a choice the user never made.
        combo->setCurrentIndex(-1);
        return combo;
    }
    case FieldKind::Check:
        return new QCheckBox(parent);
    case FieldKind::Date:
        return new NoDatePicker(parent);
    case FieldKind::Spin: {
        auto* spin = new QSpinBox(parent);
        spin->setRange(0, 9999);
        // Turning the value ends the display of a stored text the box could not hold.
        QObject::connect(spin, &QSpinBox::valueChanged, spin, [spin] {
            // When a box showing "12 boxes" at 0 is turned to 1, the text is dropped, so turning
            // back to 0 gives "0". The test spares the text when setSpinValue itself moves the box
            // to the minimum.
            if (spin->value() != spin->minimum())
                spin->setSpecialValueText(QString());
        });
        return spin;
    }
    case FieldKind::Note: {
        auto* editor = new NoteEditor(parent);
        editor->setGreyBackground(true);
        if (!size.isEmpty())
            editor->setMinimumSize(size);
        return editor;
    }
    case FieldKind::Picture: {
        auto* box = new PictureBox(size, parent);
        box->showBlank();
        return box;
    }
    case FieldKind::Status: {
        auto* label = new QLabel(parent);
        label->setMinimumWidth(80);
        QFont bold = label->font();
        bold.setBold(true);
        label->setFont(bold);
        return label;
    }
    case FieldKind::Label:
        return new QLabel(parent);
    }
    return nullptr;
}

// The aids work on a line edit, for a combo the one inside it. A control without one, such as a
// check box or a pick-only combo, is left alone.
void attachTypingAid(QWidget* control, TypingAid aid, AllowedChars allowed)
{
    auto* combo = qobject_cast<QComboBox*>(control);
    QLineEdit* field = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(control);
    if (!field)
        return;
    switch (aid) {
    case TypingAid::None:
        break;
    case TypingAid::Recase:
        if (combo)
            recaseAsTyped(combo, MixedComboCase);
        else
            recaseAsTyped(field, MixedStringCase);
        break;
    case TypingAid::Digits:
        digitsOnly(field);
        break;
    case TypingAid::Allowed:
        allowOnly(field, allowed);
        break;
    case TypingAid::DigitKeys:
        digitKeysOnly(field);
        allowOnly(field, allowed);
        break;
    }
}

} // namespace quorvex
