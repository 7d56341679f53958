// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandTable.h"

#include "app/CommandRunners.h"

#include <cstdio>

namespace quorvex {

namespace {

// Holds the one table of script commands and derives from it the lookup by name, the synopsis, the
// --help section and the usage errors. Since help and usage errors both build their synopsis from
// the same row, the two cannot disagree. FindScriptCommand hands out pointers into this static
// table, so they stay valid for the whole run. The row order is also the order of the help entries
// and of the names in its closing sentence.
constexpr ScriptCommand commands[] = {
    {"dump", "--format text|xml|csv [TABLE...]",
        "write tables to Temporary/ as the dump window does (csv: for spreadsheets)", false,
        RunDumpCommand},
    {"backup", "[--with-pictures]",
        "make the weekday backup of the database (and an archive of Pictures/ beside it)", true,
        RunBackupCommand},
    {"verify-backup", "FILE", "check a backup, name what it lacks", false, RunVerifyBackupCommand},
    {"restore-backup", "FILE DIR", "restore a backup into a new data folder DIR", false,
        RunRestoreBackupCommand},
    {"vacuum", "", "compact the database", true, RunVacuumCommand},
    {"reindex", "", "build the search index anew", true, RunReindexCommand},
    {"export-vcard", "FILE [--category C] [--vcard-version 3.0|4.0]",
        "write the addresses (of one category) as vCards", false, RunExportVCardCommand},
    {"import-vcard", "FILE [--update]",
        "add the new cards of a vCard file as addresses; with --update, known cards replace the "
        "fields they hold",
        true, RunImportVCardCommand},
    {"import-documents", "DIR", "add the files below a folder as documents", true,
        RunImportDocumentsCommand},
    {"export-ical", "FILE", "write the open loans as an iCalendar file", false,
        RunExportICalCommand},
    {"report",
        "list TABLE [--field F] [--operator O] [--text T] [--sort COLUMN [--descending]] --pdf "
        "FILE | inventory --pdf FILE [--category C] [--room R]",
        "write the list of a table as the window shows it for that search and order, or the "
        "household inventory for the insurer, as a PDF file",
        false, RunReportCommand, true},
};

// The column where --help starts the summaries, and the width of its lines.
constexpr qsizetype summaryColumn = 37;
constexpr qsizetype lineWidth = 80;
// The indent of a long synopsis's further lines.
constexpr qsizetype synopsisIndent = 4;

// Breaks `text` between words into lines of at most lineWidth, the first one going on after
// `start`, the others indented by `indent`.
QString wrapped(const QString& start, const QString& text, qsizetype indent)
{
    // lineStart is the index in result where the current line begins. Without a line feed in
    // start, lastIndexOf gives -1 and the line begins at 0.
    QString result = start;
    qsizetype lineStart = start.lastIndexOf(QLatin1Char('\n')) + 1;
    for (const QString& word : text.split(QLatin1Char(' '))) {
        // While nothing has been added yet, the word follows start directly, with neither a space
        // nor a break.
        const bool first = result.size() == start.size();
        // The 1 counts the space before the word: on a line of 74 characters a word of 5 makes 80
        // and stays, a word of 6 makes 81 and moves down. A word longer than the width is not
        // split.
        if (!first && result.size() - lineStart + 1 + word.size() > lineWidth) {
            result += QLatin1Char('\n');
            // Taken before the indent is added, so that the indent counts towards the width.
            lineStart = result.size();
            result += QString(indent, QLatin1Char(' '));
        } else if (!first) {
            result += QLatin1Char(' ');
        }
        result += word;
    }
    return result + QLatin1Char('\n');
}

// "a, b and c".
QString spokenList(const QStringList& names)
{
    // No names give an empty string and one name gives itself; last() below needs a list that is
    // not empty.
    if (names.size() < 2)
        return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ")
        + names.last();
}

} // namespace

std::span<const ScriptCommand> ScriptCommands()
{
    return commands;
}

// Compares the exact name, case included; nullptr for a name not in the table, so callers test the
// result.
const ScriptCommand* FindScriptCommand(const QString& name)
{
    for (const ScriptCommand& command : commands) {
        if (name == QLatin1String(command.name))
            return &command;
    }
    return nullptr;
}

QString CommandSynopsis(const ScriptCommand& command)
{
    QString synopsis = QLatin1String(command.name);
    // A command without arguments, such as vacuum, gets no trailing space.
    if (*command.arguments != '\0')
        synopsis += QLatin1Char(' ') + QLatin1String(command.arguments);
    return synopsis;
}

QString ScriptCommandHelp()
{
    QString help;
    QStringList exclusive;
    for (const ScriptCommand& command : commands) {
        // A synopsis too long for its column gets lines of its own, broken between words.
        const QString synopsis = QStringLiteral("  ") + CommandSynopsis(command);
        // Up to 35 characters, indent included, the synopsis is padded to 37, which leaves at
        // least two spaces before the summary: "  vacuum" has 8 and gets 29 more. A longer one is
        // wrapped on its own lines; wrapped() ends with a line feed, so the 37 spaces after it
        // open a new line for the summary.
        const QString start = synopsis.size() < summaryColumn - 1
            ? synopsis.leftJustified(summaryColumn)
            : wrapped(QStringLiteral("  "), CommandSynopsis(command), synopsisIndent)
                + QString(summaryColumn, QLatin1Char(' '));
        // The last line of start is 37 wide in both cases, so the summary's further lines align
        // with its first.
        help += wrapped(start, QLatin1String(command.summary), summaryColumn);
        if (command.exclusive)
            exclusive << QLatin1String(command.name);
    }
    // The names come from the exclusive flags, so a newly flagged row joins this sentence by
    // itself.
    return help
        + wrapped(QString(),
            spokenList(exclusive)
                + QStringLiteral(" refuse while a Quorvex window uses the data folder."),
            0);
}

int CommandUsageError(const char* name, const QString& text)
{
    QString message = QStringLiteral("quorvex: ") + text + QLatin1Char('\n');
    // For a name that is not in the table only the message is printed, without a usage line.
    if (const ScriptCommand* command = FindScriptCommand(QLatin1String(name)))
        message += QStringLiteral("Usage: quorvex ") + CommandSynopsis(*command)
            + QStringLiteral("\n(quorvex --help lists every command)\n");
    std::fputs(message.toLocal8Bit().constData(), stderr);
    return 2;
}

} // namespace quorvex
