// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "gui/forms/FieldKinds.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

// A small button beside a field (web, search, fetch); the form connects what it does.
struct FieldButton
{
    QString objectName; // empty: no button
    QString icon; // a menu icon name ("go-jump")
    QString accessibleName;
    QString tip = {};
};

// One bound control of a form: where it goes, what it shows and how typing and the clear
// command treat it. A field with an empty tab goes into the bottom bar.
struct FormField
{
    QString tab = {};
    QString label = {};
    QString column = {};
    FieldKind kind = FieldKind::Text;
    QString tip = {};
    TypingAid aid = TypingAid::None;
    AllowedChars allowed = AllowedChars::Alnum; // the set of TypingAid::Allowed
    bool cleared = true; // emptied by the clear command
    QString objectName = {}; // the column when empty
    FieldButton button = {};
    QStringList items = {}; // fixed entries of a combo or pick list
    QSize size = {}; // picture box size, note minimum size, a one-line field's fixed width
    QString icon = {}; // a picture shown in place of the label text
    bool beside = false; // on the row of the field before, after it, with its label or icon

    QString name() const { return objectName.isEmpty() ? column : objectName; }
};

// A field as the declarations write most of theirs: its tab, label, column, kind, balloon tip
// and typing aid, the texts as written in the source.
inline FormField formField(const QString& tab, const char* label, const char* column,
    FieldKind kind, const char* tip, TypingAid aid)
{
    return FormField{.tab = tab,
        .label = QString::fromUtf8(label),
        .column = QString::fromUtf8(column),
        .kind = kind,
        .tip = QString::fromUtf8(tip),
        .aid = aid};
}

// The standard commands of a form, each with its button and its Alt key.
enum class FormCommand
{
    Save, // Alt+S
    Clear, // Alt+C
    Note, // Alt+N: load a note file into the form's note
    Picture, // Alt+P: choose the form's picture
    Close, // Alt+E
};

struct FormButton
{
    FormCommand command;
    QString text;
    QString tip = {}; // the shared tip of the command when empty
    QString tab = {}; // on that page under its fields; the bottom bar when empty
};

// Everything a record form is built from.
struct FormDeclaration
{
    QString className; // named in binding errors
    TableId table;
    QString helpTopic;
    std::vector<FormField> fields;
    std::vector<FormButton> buttons;
    QString firstField = {}; // the object name of the field focused on opening; the first field
    int fieldWidth = 260; // the least width of the fields of a page
};

} // namespace quorvex
