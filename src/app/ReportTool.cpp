// SPDX-License-Identifier: GPL-3.0-or-later
// `quorvex report`: printouts written as PDF files without a window. They only read the
// database, so they run beside a window working on the same folder.
#include "app/CommandRunners.h"
#include "app/CommandTable.h"
#include "app/ConsoleOutput.h"
#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/prefs/PreferencesFile.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchQuery.h"
#include "gui/print/InventoryReportPainter.h"
#include "gui/print/PdfOutput.h"
#include "gui/print/PrintedList.h"
#include "gui/print/TablePainter.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MasterListModel.h"

#include <QDate>
#include <QFileInfo>
#include <cstdio>
#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Writes a table list or the household inventory as a PDF and turns the outcome into an exit
// status. RunReportCommand chooses the report by the first argument; the report then reads its
// options and opens the database only once they are accepted. Drawing happens in a callback handed
// to writePdf. Mistakes in the arguments leave through usage() with 2, failed work through
// failure() with 1.
int failure(const QString& text)
{
    printError(text);
    return 1;
}

int usage(const QString& text)
{
    return CommandUsageError("report", text);
}

// The options of a report: each takes one value; flags take none.
struct ReportOptions
{
    QStringList words; // what is not an option
    // An option given twice keeps its last value.
    QMap<QString, QString> values;
    QStringList flags;
    // Once this is set, reading has stopped, and the other members hold only what came before the
    // mistake.
    QString error;
};

ReportOptions readOptions(
    const QStringList& arguments, const QStringList& valued, const QStringList& flags)
{
    ReportOptions out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (valued.contains(argument)) {
            if (i + 1 >= arguments.size()) {
                out.error = u"%1 needs a value"_s.arg(argument);
                return out;
            }
            // The next argument is taken whatever it looks like, so "--text --sort" searches for
            // the text "--sort".
            out.values[argument] = arguments[++i];
        } else if (flags.contains(argument)) {
            out.flags << argument;
        } else if (argument.startsWith(u"--"_s)) {
            // Only two dashes mark an option; an argument such as "-x" counts as a word.
            out.error = u"unknown option '%1'"_s.arg(argument);
            return out;
        } else {
            out.words << argument;
        }
    }
    return out;
}

// The position of `name` among `names`, compared as the user may type it (any case); an
// error naming the valid ones when it is not there.
std::optional<int> pickName(
    const QString& what, const QString& name, const QStringList& names, QString& error)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    // The plural is made by adding an s to `what`, so callers pass a singular for which that
    // works, such as "field".
    error = u"there is no %1 '%2'; the %1s are: %3"_s.arg(what, name, names.join(u", "_s));
    return std::nullopt;
}

int writeReport(const QString& pdf, const QString& title, const PagePainter& paint)
{
    const PdfOutcome outcome = writePdf(pdf, title, paint);
    if (!outcome.written())
        return failure(outcome.error);
    printLine(stdout, u"%1 written to %2"_s.arg(title, pdf));
    return 0;
}

int reportList(const QStringList& arguments)
{
    const ReportOptions options = readOptions(arguments,
        {u"--field"_s, u"--operator"_s, u"--text"_s, u"--sort"_s, u"--pdf"_s}, {u"--descending"_s});
    if (!options.error.isEmpty())
        return usage(options.error);
    if (options.words.size() != 1)
        return usage(u"report list needs one TABLE: "_s + tableTitles().join(u", "_s));
    const QString pdf = options.values.value(u"--pdf"_s);
    // An empty value for --pdf is treated like a missing option.
    if (pdf.isEmpty())
        return usage(u"report list needs --pdf FILE"_s);

    QString error;
    const auto tableAt = pickName(u"table"_s, options.words.first(), tableTitles(), error);
    if (!tableAt)
        return usage(error);
    // The position found among the titles is used as an index here, so tableTitles() and
    // tableCatalog() must keep the same order.
    const TableInfo& table = tableCatalog()[std::size_t(*tableAt)];

    SearchRequest request;
    // "All fields" takes position 0, so the table's own search fields count from 1:
    // searchFields[2] is chosen as 3. request.field holds this shifted position.
    QStringList fields{u"All fields"_s};
    for (const SearchField& field : table.searchFields)
        fields << field.label;
    if (options.values.contains(u"--field"_s)) {
        const auto field = pickName(u"field"_s, options.values[u"--field"_s], fields, error);
        if (!field)
            return usage(error);
        request.field = *field;
    }
    request.op = searchOperators().first();
    if (options.values.contains(u"--operator"_s)) {
        const auto op
            = pickName(u"operator"_s, options.values[u"--operator"_s], searchOperators(), error);
        if (!op)
            return usage(error);
        // Takes the operator as the list spells it, not as it was typed, since pickName ignores
        // case.
        request.op = searchOperators()[*op];
    }
    request.text = options.values.value(u"--text"_s);
    if (options.values.contains(u"--sort"_s)) {
        // Titles and positions of the sortable columns, kept in step. If only columns 0 and 2 can
        // be sorted, the second title is found at 1, and listColumns[1] gives back column 2.
        QStringList columns;
        std::vector<int> listColumns;
        for (int c = 0; c < table.recordListColumn(); ++c) {
            if (isSortableListColumn(table.id, c)) {
                columns << table.listColumns[std::size_t(c)].title;
                listColumns.push_back(c);
            }
        }
        const auto column = pickName(u"column"_s, options.values[u"--sort"_s], columns, error);
        if (!column)
            return usage(error);
        request.order
            = {listColumns[std::size_t(*column)], options.flags.contains(u"--descending"_s)};
    } else if (options.flags.contains(u"--descending"_s)) {
        // Without a column there is no order to reverse, so the flag alone is refused rather than
        // ignored.
        return usage(u"--descending goes with --sort COLUMN"_s);
    }

    // Reached only with valid arguments, so a mistyped name gives status 2 even where there is no
    // database.
    const AppPaths paths = AppPaths::forProgramDir();
    Database db;
    if (!openExistingDatabase(db, paths))
        return 1;
    RowContext rows;
    // The date is read once and used for both the rows and the printed table, so they agree even
    // when the run passes midnight.
    rows.today = QDate::currentDate();
    const SqlQuery query = listRecordsQuery(
        table, request.field, request.op, request.text, request.order, SearchIndexUse::Scan);
    MasterListModel model;
    const ListUpdate shown = displayListData(db, table, query, rows, model);
    // The first error ends the command before a PDF is begun; messages that are not errors are not
    // printed.
    for (const StatusMessage& message : shown.messages)
        if (message.isError())
            return failure(message.text);
    // The row callback refers to model, so model must outlive printed and the painting that uses
    // it.
    const PrintedTable printed = printedList(table, request,
        {model.rowCount(), [&model](int row) { return model.cellTexts(row); },
            model.runningTotal()},
        rows.today);
    return writeReport(pdf, table.title, [&](QPainter& painter, QPagedPaintDevice& device) {
        return paintTable(painter, device, printed);
    });
}

int reportInventory(const QStringList& arguments)
{
    const ReportOptions options
        = readOptions(arguments, {u"--pdf"_s, u"--category"_s, u"--room"_s}, {});
    if (!options.error.isEmpty())
        return usage(options.error);
    if (!options.words.isEmpty())
        return usage(u"report inventory takes no '%1'"_s.arg(options.words.first()));
    const QString pdf = options.values.value(u"--pdf"_s);
    if (pdf.isEmpty())
        return usage(u"report inventory needs --pdf FILE"_s);
    const AppPaths paths = AppPaths::forProgramDir();
    Database db;
    if (!openExistingDatabase(db, paths))
        return 1;
    // An option that was not given leaves an empty string in the filter. The same filter serves
    // the count at the end.
    const InventoryCover cover{ReadPreferencesFile(paths.preferencesFile).baseOwnerName,
        QDate::currentDate(),
        {options.values.value(u"--category"_s), options.values.value(u"--room"_s)}};
    // Filled by the painter when reading fails, apart from the outcome of writing the file.
    QString error;
    const PdfOutcome outcome = writePdf(
        pdf, u"Household inventory"_s, [&](QPainter& painter, QPagedPaintDevice& device) {
            return paintInventoryReport(
                painter, PageTarget::of(device), db, paths, cover, {}, &error);
        });
    // Tested before the outcome, so that a failed read is told as the cause even if the file was
    // not written either.
    if (!error.isEmpty())
        return failure(u"The inventory could not be read: "_s + error);
    if (!outcome.written())
        return failure(outcome.error);
    // Counted after the writing, by a separate call with the cover's filter; the wording gives "1
    // item", but "0 items" and "5 items".
    const InventorySummary summary = summariseInventory(db, cover.filter);
    printLine(stdout,
        u"Household inventory of %1 written to %2"_s.arg(
            summary.overall.items == 1 ? u"1 item"_s : u"%1 items"_s.arg(summary.overall.items),
            pdf));
    return 0;
}

} // namespace

int RunReportCommand(const QStringList& arguments)
{
    // value(0) gives an empty string when there are no arguments, which leads to the first of the
    // two usage texts below.
    const QString kind = arguments.value(0);
    if (kind == "list"_L1)
        return reportList(arguments.mid(1));
    if (kind == "inventory"_L1)
        return reportInventory(arguments.mid(1));
    return usage(kind.isEmpty()
            ? u"report needs list or inventory"_s
            : u"unknown report '%1'; the reports are: list, inventory"_s.arg(kind));
}

} // namespace quorvex
