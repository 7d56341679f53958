// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/FieldHelpers.h"

#include "gui/widgets/EditableCombo.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

namespace quorvex {

namespace {

// Corrects what users enter in line edits, combos and spin boxes. The text rules run on
// textEdited() and hand a new text and caret to applyEdit(). Its setText() does not emit
// textEdited(), so a correction never triggers its rule again and text set by the program stays as
// it is. The key filter works earlier, before a character reaches the field.
void applyEdit(QLineEdit* field, const EditResult& result)
{
    if (result.text == field->text())
        return;
    field->setText(result.text);
    field->setCursorPosition(result.caret);
}

template <typename Filter> void filterAsTyped(QLineEdit* field, Filter filter)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field, filter](const QString& text) {
        applyEdit(field, filter(text, field->cursorPosition()));
    });
}

// Swallows the key presses that would type anything but digits into its field.
class DigitKeyFilter final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Lets shortcuts such as Ctrl+V through.
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        const QString text = key->text();
        // Arrows, Backspace and Enter carry no printable text and must still work.
        if (text.isEmpty() || !text.at(0).isPrint())
            return false;
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return true;
        return false;
    }
};

} // namespace

void recaseAsTyped(QLineEdit* field, RecaseRule rule)
{
    QObject::connect(field, &QLineEdit::textEdited, field, [field, rule](const QString& text) {
        applyEdit(field, rule(text, field->cursorPosition(), field->hasSelectedText()));
    });
}

void recaseAsTyped(QComboBox* combo, RecaseRule rule)
{
    // Only an editable combo has a line edit; others are left alone.
    QLineEdit* edit = combo->lineEdit();
    if (!edit)
        return;
    recaseAsTyped(edit, rule);
    // An entry the user picks from the list is entered by the user as much as typed text is.
    // Only the edit part changes; the list keeps the values as stored.
    QObject::connect(combo, &QComboBox::activated, edit, [edit, rule] {
        // The pick replaced the whole text, so the rule runs with the caret at the end and no
        // selection.
        const QString text = edit->text();
        applyEdit(edit, rule(text, int(text.size()), false));
    });
}

void allowOnly(QLineEdit* field, AllowedChars set)
{
    filterAsTyped(
        field, [set](const QString& text, int caret) { return AllowOnly(text, caret, set); });
}

void digitsOnly(QLineEdit* field)
{
    filterAsTyped(field, [](const QString& text, int caret) {
        EditResult result;
        result.caret = caret;
        // Each character dropped before the caret moves it one left: "1a2" with the caret at 2
        // becomes "12" with the caret at 1.
        for (qsizetype i = 0; i < text.size(); ++i) {
            const QChar c = text[i];
            if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
                result.text += c;
            else if (i < caret)
                --result.caret;
        }
        return result;
    });
}

void digitKeysOnly(QLineEdit* field)
{
    // The field owns the filter, which lives as long as it does.
    field->installEventFilter(new DigitKeyFilter(field));
}

QComboBox* makeEditableCombo(QWidget* parent)
{
    auto* combo = new EditableCombo(parent);
    combo->setEditable(true);
    // Must follow setEditable(true), which creates the edit part with a default completer.
    combo->setCompleter(nullptr);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMaxVisibleItems(20);
    // Sizes the combo by the 8 characters below, not by its entries, so rows fetched later do not
    // widen it.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    return combo;
}

void AdjustSpin(QSpinBox* spin)
{
    // Takes in typed text that is still pending, so that value() is current.
    spin->interpretText();
    if (auto* edit = spin->findChild<QLineEdit*>()) {
        const QString text = QString::number(spin->value());
        if (edit->text() != text)
            edit->setText(text);
    }
}

} // namespace quorvex
