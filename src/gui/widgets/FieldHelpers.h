// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text/TextUtils.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QSpinBox;

namespace quorvex {

// A recasing rule of the text utilities: (text, caret, hasSelection) -> {text, caret}.
using RecaseRule = EditResult (*)(const QString& text, int caret, bool hasSelection);

// Recases a one-line field with `rule` whenever the user changes its text. Nothing happens
// while a selection exists; the caret stays at the typing position. Text put in by the
// program (a loaded record) is shown as stored.
void recaseAsTyped(QLineEdit* field, RecaseRule rule);
// The same for the edit part of an editable combo box, also when the user picks an entry
// from its list.
void recaseAsTyped(QComboBox* combo, RecaseRule rule);

// Keeps only the characters of an AllowOnly set in a field as the user types.
void allowOnly(QLineEdit* field, AllowedChars set);
// Keeps only the digits 0-9 in a field as the user types.
void digitsOnly(QLineEdit* field);
// Refuses every key that would type a character other than a digit 0-9; pasted text and
// shortcuts pass.
void digitKeysOnly(QLineEdit* field);

// A drop-down combo box whose edit part accepts any text: no completion and nothing added
// to its list by Enter, so what is typed is exactly what is stored.
QComboBox* makeEditableCombo(QWidget* parent = nullptr);

// Shows the spin box's current value as its plain decimal text.
void AdjustSpin(QSpinBox* spin);

} // namespace quorvex
