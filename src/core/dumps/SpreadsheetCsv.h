// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/dumps/TableDump.h"

#include <QString>

class QIODevice;

namespace quorvex {

// One value as a field of a spreadsheet CSV line: RTF as its plain text, a NUL as the
// symbol for it, line breaks as a cell's (LF), a value a spreadsheet would take for a formula (one
// beginning with "=",
// "+", "-" or "@" that is no plain number) behind an apostrophe, which spreadsheets take as
// the mark of text; then in double quotes, inner ones doubled, when it holds a comma, a
// quote, a line break or a space at either end.
QString spreadsheetCsvField(const QString& value);

// A table for spreadsheets (RFC 4180): a UTF-8 byte order mark, a heading line of the column
// names, one line per row, lines ended by CR LF. Rows are streamed.
DumpStatus WriteTableAsSpreadsheetCsv(const Database& db, const QString& table, QIODevice& out);

} // namespace quorvex
