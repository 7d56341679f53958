// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextEdit>

namespace quorvex {

// A record form's note editor: rich text in Arial 12 points, lines wrapped at the editor's
// width, optionally on a light grey background. Its content is stored as RTF. Tab moves on
// to the next control rather than typing a tab.
class NoteEditor final : public QTextEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoteEditor)

public:
    explicit NoteEditor(QWidget* parent = nullptr);

    // The light grey background some forms give their notes.
    void setGreyBackground(bool grey);
    bool hasGreyBackground() const { return m_grey; }

    // The content as the RTF text a note column stores.
    QString note() const;
    // Shows a stored value: RTF as rich text, anything else as plain text.
    void setNote(const QString& value);

    static QColor greyBackground() { return QColor(228, 228, 228); }

private:
    bool m_grey = false;
};

} // namespace quorvex
