// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/text/TextUtils.h"

#include <QSize>
#include <QString>
#include <QStringList>

class QWidget;

namespace quorvex {

struct FormServices;
struct TableInfo;

// The kinds of control a record form binds to a column.
enum class FieldKind
{
    Text, // a one-line field
    Combo, // an editable combo; offers the column's stored values unless it has fixed items
    PickList, // a pick-only combo of fixed items; an unknown stored value is added and kept
    Check, // "1" checked, "0" not
    Date, // a no-date picker, "dd/mm/yyyy"; a stored text it cannot read is shown and kept
    Spin, // a spin box; a stored text it cannot hold ("12 boxes") is shown and kept
    Money, // a one-line field after the locale's currency symbol
    Note, // a rich-text note stored as RTF
    Picture, // a picture box; the value is the picture's bare file name
    Status, // the loan status word of a status code
    Label, // read-only text
};

// What the user's typing in a field is run through; a loaded record is shown as stored.
enum class TypingAid
{
    None,
    Recase, // MixedStringCase in a field, MixedComboCase in a combo
    Digits,
    Allowed, // AllowOnly with the field's character set
    DigitKeys, // only digit keys are taken; what still arrives (a paste) keeps the field's set
};

// What a kind's adapter works with beside the control.
struct FieldContext
{
    FormServices& services;
    const TableInfo& table;
};

// How values move between one kind of control and its column. `fits` tells whether a
// control is of the class the kind needs.
struct FieldAdapter
{
    bool (*fits)(const QWidget* control);
    QString (*read)(const QWidget* control, const FieldContext& context);
    void (*write)(QWidget* control, const QString& value, const FieldContext& context);
    void (*clear)(QWidget* control, const FieldContext& context);
};

const FieldAdapter& fieldAdapter(FieldKind kind);

// The sentence a cleared note editor shows.
QString donationSentence();
QString fieldKindName(FieldKind kind);

// Makes the control of a kind, ready to bind.
QWidget* makeFieldControl(FieldKind kind, const QStringList& items, QSize size, QWidget* parent);

// Runs the user's typing in a control through an aid.
void attachTypingAid(QWidget* control, TypingAid aid, AllowedChars allowed);

} // namespace quorvex
