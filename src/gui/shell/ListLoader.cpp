#include "shell/ListLoader.h"

#include "rows/RecordView.h"
#include "search/SearchIndex.h"
#include "shell/MasterListModel.h"

#include <array>

namespace quorvex {

namespace {

ListUpdate failed(const QString& error)
{
    ListUpdate update;
    update.messages.push_back(StatusMessage::error(error));
    return update;
}

// The summary of the highlighted row and, for priced tables, the total, as every row
// builder shows them after a single row changed.
void showAfterRowChange(ListUpdate& update, const MasterListModel& model, const TableInfo& table,
    int highlightedRow, const QLocale& locale)
{
    if (highlightedRow >= 0 && highlightedRow < model.rowCount())
        update.messages.push_back(
            StatusMessage::info(GetStatusBarString(table.id, model.cellTexts(highlightedRow))));
    if (table.keepsRunningTotal)
        update.messages.push_back(totalMessage(model.runningTotal(), locale));
}

ListUpdate searchOf(
    TableId id, AppContext& context, const SearchRequest& request, MasterListModel& model)
{
    return searchTable(context, tableInfo(id), request, model);
}

ListUpdate displayOf(TableId id, AppContext& context, const SqlQuery& query, MasterListModel& model)
{
    return displayListData(context.db, tableInfo(id), query, rowContext(context), model);
}

using SearchOperation = ListUpdate (*)(AppContext&, const SearchRequest&, MasterListModel&);
using DisplayOperation = ListUpdate (*)(AppContext&, const SqlQuery&, MasterListModel&);

// Each table's named search and list loader, by TableId: a search of the books runs
// SearchBooks and DisplayBookData.
constexpr std::array<SearchOperation, TableCount> Searches{&SearchAddresses, &SearchBatteries,
    &SearchBooks, &SearchDocuments, &SearchGadgets, &SearchInventory, &SearchLending, &SearchRecipe,
    &SearchShopping};
constexpr std::array<DisplayOperation, TableCount> Displays{&DisplayAddressData,
    &DisplayBatteryData, &DisplayBookData, &DisplayDocumentData, &DisplayGadgetData,
    &DisplayInventoryData, &DisplayLendingData, &DisplayRecipeData, &DisplayShoppingData};

} // namespace

RowContext rowContext(const AppContext& context)
{
    RowContext rows;
    rows.today = context.today;
    return rows;
}

ListUpdate displayListData(Database& db, const TableInfo& table, const SqlQuery& query,
    const RowContext& rows, MasterListModel& model)
{
    // One reset for the whole load: the view sees the old rows until the new ones are all in.
    MasterListModel::Load load = model.beginLoad(table);
    if (!query.error.isEmpty())
        return failed(query.error);
    Statement statement = db.prepare(query.sql, query.values);
    if (!statement.isValid()) {
        db.noteError(statement.errorText());
        return failed(statement.errorText());
    }
    const std::vector<int> columns = RecordView::mapColumns(table, statement);
    const RecordView record(statement, columns);
    const RowBuilder build = rowBuilderFor(table.id);
    ListRow row; // reused: its text keeps its capacity from row to row
    while (statement.next()) {
        build(record, rows, row);
        load.append(row);
    }
    if (statement.failed()) {
        load.discard();
        db.noteError(statement.errorText());
        return failed(statement.errorText());
    }
    const int count = load.count();
    load.finish();
    return DisplayDataCommon(
        table, count, model.cellTexts(count - 1), model.runningTotal(), rows.locale);
}

ListUpdate searchTable(AppContext& context, const TableInfo& table, const SearchRequest& request,
    MasterListModel& model)
{
    // Only what the rows show is read and sorted: notes of many kilobytes stay on disk.
    const SqlQuery query = buildSearchQuery(table, request.field, request.op, request.text,
        rowColumns(table.id), request.order, searchIndexUseFor(context.db, table));
    // Kept as typed: the search bar shows it again when the table becomes current.
    context.prefs.lastSearchFor(table.id) = request.text;
    return Displays[std::size_t(table.id)](context, query, model);
}

ListUpdate searchCurrentTable(
    AppContext& context, const SearchRequest& request, MasterListModel& model)
{
    if (!context.currentTable)
        return {};
    return Searches[std::size_t(*context.currentTable)](context, request, model);
}

// clang-format off
ListUpdate SearchAddresses(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Addresses, c, r, m); }
ListUpdate SearchBatteries(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Batteries, c, r, m); }
ListUpdate SearchBooks(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Books, c, r, m); }
ListUpdate SearchDocuments(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Documents, c, r, m); }
ListUpdate SearchGadgets(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Gadgets, c, r, m); }
ListUpdate SearchInventory(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Inventory, c, r, m); }
ListUpdate SearchLending(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Lending, c, r, m); }
ListUpdate SearchRecipe(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Recipes, c, r, m); }
ListUpdate SearchShopping(AppContext& c, const SearchRequest& r, MasterListModel& m) { return searchOf(TableId::Shopping, c, r, m); }

ListUpdate DisplayAddressData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Addresses, c, q, m); }
ListUpdate DisplayBatteryData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Batteries, c, q, m); }
ListUpdate DisplayBookData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Books, c, q, m); }
ListUpdate DisplayDocumentData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Documents, c, q, m); }
ListUpdate DisplayGadgetData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Gadgets, c, q, m); }
ListUpdate DisplayInventoryData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Inventory, c, q, m); }
ListUpdate DisplayLendingData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Lending, c, q, m); }
ListUpdate DisplayRecipeData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Recipes, c, q, m); }
ListUpdate DisplayShoppingData(AppContext& c, const SqlQuery& q, MasterListModel& m) { return displayOf(TableId::Shopping, c, q, m); }
// clang-format on

ListUpdate appendListRow(MasterListModel& model, const TableInfo& table, const QStringList& record,
    const RowContext& rows, int highlightedRow)
{
    // A form saved after the user switched tables must not put its row into another list:
    // that row's record number would then name a record of the wrong table.
    if (model.table() != &table)
        return {};
    ListUpdate update;
    const int at = model.appendRow(buildListRow(table.id, record, rows));
    if (table.id == TableId::Batteries)
        update.scrollToRow = at;
    showAfterRowChange(update, model, table, highlightedRow, rows.locale);
    update.messages.push_back(countMessage(model.rowCount()));
    return update;
}

ListUpdate rewriteListRow(MasterListModel& model, const TableInfo& table, int row,
    const QStringList& record, const RowContext& rows, int highlightedRow)
{
    if (model.table() != &table || !model.rewriteRow(row, buildListRow(table.id, record, rows)))
        return {};
    ListUpdate update;
    showAfterRowChange(update, model, table, highlightedRow, rows.locale);
    return update;
}

} // namespace quorvex
