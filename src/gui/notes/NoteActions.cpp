// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/notes/NoteActions.h"

#include "core/prefs/Preferences.h"
#include "core/rtf/NoteFile.h"
#include "core/rtf/NoteText.h"
#include "core/rtf/RtfReader.h"
#include "core/status/StatusMessage.h"
#include "gui/platform/Requesters.h"

#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace quorvex {

// Moves note content between a QTextEdit and its stored text, RTF bytes in memory or a file the
// user picks. SquashNote and PutNote pass the editor's document to their overloads, while
// Editor_Load and CatchRTF both end in RtfReader::read. LoadNote is the interactive path: it asks
// for a file, remembers the folder, then branches on noteFileKind, filling the document itself for
// text and calling Editor_Load for RTF.
QString SquashNote(const QTextEdit& editor)
{
    return SquashNote(*editor.document());
}

void PutNote(QTextEdit& editor, const QString& value)
{
    PutNote(*editor.document(), value);
}

bool Editor_Load(QTextEdit& editor, const QString& path, QString* error)
{
    const FileBytes file = readNoteFile(path, NoteFileKind::Rtf);
    if (!file.ok()) {
        if (error)
            *error = file.error;
        return false;
    }
    if (!RtfReader::read(file.bytes, *editor.document())) {
        if (error)
            *error = noteNotRtfMessage();
        return false;
    }
    return true;
}

bool CatchRTF(QTextEdit& editor, QByteArrayView rtf)
{
    return RtfReader::read(rtf, *editor.document());
}

void LoadNote(QTextEdit& editor, Requesters& requesters, Preferences& prefs, StatusSink& status,
    QWidget* parent)
{
    const QString path = requesters.openFile(parent, QStringLiteral("Note file to load"),
        prefs.lastNoteDir, QStringLiteral("Note file (*.txt)|*.txt|RTF (*.rtf)|*.rtf"));
    if (path.isEmpty()) {
        status.show(
            StatusMessage::info(QStringLiteral("No note to load, user cancelled the process")));
        return;
    }
    // Stored before the file is read, so even a load that fails moves the next request to this
    // folder: "/home/notes/soup.txt" leaves "/home/notes/".
    prefs.lastNoteDir = QFileInfo(path).absolutePath() + QLatin1Char('/');

    switch (noteFileKind(path)) {
    case NoteFileKind::Text: {
        const NoteFileLines file = readNoteTextFile(path);
        // This check has to come before clear(), or an unreadable file would cost the user the
        // note already in the editor.
        if (!file.ok) {
            status.show(StatusMessage::error(file.error));
            return;
        }
        QTextDocument* document = editor.document();
        document->clear();
        QTextCursor cursor(document);
        // A cleared document still holds one empty paragraph, which takes the first line; three
        // lines therefore need two insertBlock calls, and a file without lines leaves the editor
        // empty.
        for (qsizetype i = 0; i < file.lines.size(); ++i) {
            if (i > 0)
                cursor.insertBlock();
            cursor.insertText(file.lines[i]);
        }
        break;
    }
    case NoteFileKind::Rtf: {
        QString error;
        if (!Editor_Load(editor, path, &error))
            status.show(StatusMessage::error(error));
        break;
    }
    case NoteFileKind::Other:
        break; // only text and RTF files are notes
    }
}

} // namespace quorvex
