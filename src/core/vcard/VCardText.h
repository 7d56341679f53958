// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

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

} // namespace quorvex
