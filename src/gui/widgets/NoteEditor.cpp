// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/NoteEditor.h"

#include "core/rtf/NoteText.h"
#include "gui/widgets/ThemeColours.h"

#include <QPalette>

namespace quorvex {

NoteEditor::NoteEditor(QWidget* parent)
    : QTextEdit(parent)
{
    const QFont font(QStringLiteral("Arial"), 12);
    setFont(font);
    document()->setDefaultFont(font);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setAcceptRichText(true);
    // Tab goes on to the next control of the form, as in every other field.
    setTabChangesFocus(true);
}

void NoteEditor::setGreyBackground(bool grey)
{
    m_grey = grey;
    QPalette p = palette();
    p.setColor(QPalette::Base,
        grey ? themedBackground(greyBackground(), QPalette()) : QPalette().color(QPalette::Base));
    setPalette(p);
}

QString NoteEditor::note() const
{
    return SquashNote(*document());
}

void NoteEditor::setNote(const QString& value)
{
    PutNote(*document(), value);
}

} // namespace quorvex
