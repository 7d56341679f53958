// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/files/RegularFile.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// A plain-text note file read as its lines, or the reason it could not be.
struct NoteFileLines
{
    bool ok = false;
    QStringList lines;
    QString error;
};

// Reads a ".txt" note file: UTF-8 when it is valid UTF-8, Windows-1252 otherwise; "\r\n",
// "\n" and "\r" end lines, and a final line end adds no empty line. A file that cannot be
// opened, or that holds binary data, is refused with a message.
NoteFileLines readNoteTextFile(const QString& path);

// The kind of note file a name asks for, by its extension compared without case.
enum class NoteFileKind
{
    Text,
    Rtf,
    Other
};
NoteFileKind noteFileKind(const QString& path);

// The bytes of a note file of its kind's size (regular files only), or the message saying why
// not: the open failure message when it cannot be opened or read.
FileBytes readNoteFile(const QString& path, NoteFileKind kind);

// Texts of the note loading messages.
QString noteOpenFailedMessage();
QString noteNotTextMessage();
QString noteNotRtfMessage();

} // namespace quorvex
