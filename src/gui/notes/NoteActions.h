// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QString>

class QTextEdit;
class QWidget;

namespace quorvex {

class Requesters;
class StatusSink;
struct Preferences;

// The note operations the record forms call. They work on any QTextEdit (NoteEditor gives
// the look the forms use) and report to the user only through the StatusSink.

// The editor's content as the RTF text stored in a note column.
QString SquashNote(const QTextEdit& editor);

// Shows a stored note value: an RTF document as rich text, anything else as plain text.
void PutNote(QTextEdit& editor, const QString& value);

// Asks for a note file ("Note file to load", starting at prefs.lastNoteDir) and loads it:
// ".txt" line by line as paragraphs, ".rtf" through Editor_Load (extension without case).
// Remembers the file's folder in prefs.lastNoteDir. Cancelling, a file that cannot be read,
// binary data and a ".rtf" that is not RTF each give a message and leave the editor as it was.
void LoadNote(QTextEdit& editor, Requesters& requesters, Preferences& prefs, StatusSink& status,
    QWidget* parent = nullptr);

// Replaces the editor's content with the RTF document in a file. Returns false (editor
// unchanged, reason in error) when the file cannot be read or is not RTF.
bool Editor_Load(QTextEdit& editor, const QString& path, QString* error = nullptr);

// Replaces the editor's content with an RTF document held in memory (the about text).
// Returns false, editor unchanged, when the bytes are not RTF.
bool CatchRTF(QTextEdit& editor, QByteArrayView rtf);

} // namespace quorvex
