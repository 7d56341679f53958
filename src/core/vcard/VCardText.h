#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace quorvex {

// The vCard text value rules shared by the reader and the writer.

// Escapes a text value: backslash, comma, semicolon and line breaks (written as \n).
QString escapeVCardText(const QString& text);
// Undoes escapeVCardText; "\N" is a line break too, an unknown escape keeps its character.
QString unescapeVCardText(const QString& value);
// Splits an escaped value at every unescaped separator (";" of N and ADR, "," of lists) and
// unescapes the parts.
QStringList splitVCardValue(const QString& value, QChar separator);
// Folds a content line into lines of at most 75 octets, each continuation starting with a
// space, never inside a UTF-8 character; every line ends with CRLF.
QByteArray foldVCardLine(const QByteArray& line);

} // namespace quorvex
