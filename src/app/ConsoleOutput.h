// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdio>

namespace quorvex {

class Database;
struct AppPaths;

// One line to a terminal stream, in the terminal's encoding, written out at once so that the
// lines of both streams keep their order.
void printLine(std::FILE* stream, const QString& text);

// "Error: <text>" on standard error.
void printError(const QString& text);

// Opens the data folder's database without creating one; says why on standard error when it
// cannot.
bool openExistingDatabase(Database& db, const AppPaths& paths);

} // namespace quorvex
