// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ConsoleOutput.h"

#include "core/app/AppPaths.h"
#include "core/db/Database.h"

#include <QFileInfo>

namespace quorvex {

// Writes lines to the terminal streams and opens the database for command-line use, telling a
// failure through printError.
void printLine(std::FILE* stream, const QString& text)
{
    std::fputs((text + QLatin1Char('\n')).toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

void printError(const QString& text)
{
    printLine(stderr, QStringLiteral("Error: ") + text);
}

bool openExistingDatabase(Database& db, const AppPaths& paths)
{
    // Tested before opening so that the message can name the path that was looked for; a folder of
    // that name is refused too.
    if (!QFileInfo(paths.databaseFile).isFile()) {
        printError(QStringLiteral("There is no database at ") + paths.databaseFile);
        return false;
    }
    if (!db.open(paths.databaseFile, Database::OpenMode::ExistingOnly)) {
        printError(db.lastError());
        return false;
    }
    return true;
}

} // namespace quorvex
