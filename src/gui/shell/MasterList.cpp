// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/MasterList.h"

#include "core/forms/RecordSql.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchIndex.h"
#include "gui/shell/BackgroundSearch.h"
#include "gui/shell/MasterListModel.h"
#include "gui/widgets/ListGadgets.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace quorvex {

namespace {

// The whole list replaced its last screen: the records that were highlighted there and that
// an open form's row named keep those places in it.
void keepRecordsInPlace(const MasterListModel& model, FormState& form, ListUpdate& update,
    const QString& highlightedRecord, const QString& formRowRecord)
{
    const int row = model.rowOfRecord(highlightedRecord);
    if (row >= 0 && row != update.highlightRow) {
        update.highlightRow = row;
        update.scrollToRow = row;
        for (StatusMessage& message : update.messages)
            if (message.kind == StatusKind::Info)
                message.text = GetStatusBarString(model.table()->id, model.cellTexts(row));
    }
    if (const int formRow = model.rowOfRecord(formRowRecord); formRow >= 0)
        form.editRow = formRow;
}

} // namespace

MasterList::MasterList(AppContext& context, QObject* parent)
    : ListAccess(parent)
    , m_context(context)
    , m_model(std::make_unique<MasterListModel>())
{ }

MasterList::~MasterList() = default;

void MasterList::setView(QTableView* view)
{
    m_view = view;
    m_view->setModel(m_model.get());
    connect(m_view, &QTableView::clicked, this, &MasterList::SelectStatusBarMode);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_selecting)
            SelectStatusBarMode();
    });
}

void MasterList::noteHighlightedRow()
{
    // EditRow and EditRecord of an open form name the record it was opened with, which its
    // save writes to.
    if (!m_context.form.formOpen)
        m_context.form.editRow = highlightedRow();
}

void MasterList::layOutColumns()
{
    const TableInfo* table = m_model->table();
    QHeaderView* header = m_view->horizontalHeader();
    const int columns = GetGadgetColumnCount(m_view);
    for (int c = 0; c < columns; ++c) {
        const int width = table && c < int(table->listColumns.size())
            ? table->listColumns[std::size_t(c)].width
            : 0;
        m_view->setColumnHidden(c, table && width == 0);
        if (width > 0)
            header->resizeSection(c, width);
    }
}

void MasterList::showListOrder()
{
    const ListOrder& order = m_request.order;
    QHeaderView* header = m_view->horizontalHeader();
    header->setSortIndicatorShown(!order.isTableDefault());
    header->setSortIndicator(
        order.listColumn, order.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void MasterList::showTable(const TableInfo* table)
{
    m_model->clear();
    // Choosing a table brings back its own order.
    m_request.order = {};
    showListOrder();
    m_context.currentTable = table ? std::optional(table->id) : std::nullopt;
    m_model->setTable(table);
    layOutColumns();
    noteHighlightedRow();
}

void MasterList::search(const SearchRequest& bar)
{
    m_request = {bar.field, bar.op, bar.text, m_request.order};
    if (!m_context.currentTable)
        return;
    if (m_search && !m_searchAtOnce && m_context.db.isOpen()) {
        // The list keeps its rows until the result is in; typing goes on meanwhile.
        const TableInfo& table = tableInfo(*m_context.currentTable);
        m_showsLastScreen = false; // whatever is shown belongs to an older search
        m_search->start(m_context.db.path(), table, listQueryFor(m_context, table, m_request),
            lastScreenFor(table, m_request), rowContext(m_context));
        return;
    }
    if (m_search)
        m_search->cancel(); // its result would be older than this one
    showLoadedList(searchCurrentTable(m_context, m_request, *m_model));
}

bool MasterList::sortByColumn(int column)
{
    if (!m_context.currentTable || !isSortableListColumn(*m_context.currentTable, column)) {
        showListOrder(); // the header may have flipped its indicator by itself
        return false;
    }
    const ListOrder& order = m_request.order;
    m_request.order = {column, order.listColumn == column && !order.descending};
    search(m_request);
    return true;
}

void MasterList::setBackgroundSearches(bool on)
{
    if (!on) {
        m_search.reset();
        return;
    }
    if (!m_search)
        m_search
            = std::make_unique<BackgroundSearch>([this](const TableInfo& table, ListRecords found) {
                  listFound(table, std::move(found));
              });
}

bool MasterList::isSearching() const
{
    return m_search && m_search->isRunning();
}

void MasterList::listFound(const TableInfo& table, ListRecords found)
{
    if (found.sideFileFailed) {
        setSearchIndexAside(m_context.db);
        emit searchIndexFailed();
    }
    if (m_context.currentTable != table.id)
        return;
    const bool replacesLastScreen = m_showsLastScreen;
    const QString highlighted = m_model->recordAt(highlightedRow());
    const QString formRow
        = m_context.form.formOpen ? m_model->recordAt(m_context.form.editRow) : QString();
    const bool lastRowsOnly = found.lastRowsOnly;
    ListUpdate update
        = showListRecords(*m_model, m_context.db, table, std::move(found), rowContext(m_context));
    if (replacesLastScreen)
        keepRecordsInPlace(*m_model, m_context.form, update, highlighted, formRow);
    showLoadedList(update);
    m_showsLastScreen = lastRowsOnly;
}

void MasterList::showLoadedList(const ListUpdate& update)
{
    m_showsLastScreen = false;
    layOutColumns();
    showListOrder();
    applyListUpdate(update);
    // A form opened next highlights the loaded list's row again when it closes.
    noteHighlightedRow();
}

const TableInfo* MasterList::listedTable() const
{
    return m_model->table();
}

int MasterList::rowCount() const
{
    return m_model->rowCount();
}

QString MasterList::recordAt(int row) const
{
    return m_model->recordAt(row);
}

QStringList MasterList::cellTexts(int row) const
{
    return m_model->cellTexts(row);
}

double MasterList::runningTotal() const
{
    return m_model->runningTotal();
}

int MasterList::highlightedRow() const
{
    const QModelIndexList rows = m_view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void MasterList::highlightRow(int row)
{
    m_selecting = true;
    if (row < 0 || row >= m_model->rowCount()) {
        m_view->selectionModel()->clearSelection();
        m_view->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        const QModelIndex index = m_model->index(row, 0);
        m_view->selectionModel()->setCurrentIndex(
            index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_view->scrollTo(index);
    }
    m_selecting = false;
}

int MasterList::rowOfRecordIn(TableId table, const QString& record) const
{
    return m_context.currentTable == table ? m_model->rowOfRecord(record) : -1;
}

void MasterList::applyListUpdate(const ListUpdate& update)
{
    if (update.highlightRow >= 0)
        highlightRow(update.highlightRow);
    if (update.scrollToRow >= 0 && update.scrollToRow < m_model->rowCount()) {
        // A row just appended lies beyond the scroll range until the view lays out again.
        m_view->doItemsLayout();
        m_view->scrollTo(m_model->index(update.scrollToRow, 0));
    }
    for (const StatusMessage& text : update.messages)
        emit message(text);
}

void MasterList::SelectStatusBarMode()
{
    const int row = highlightedRow();
    noteHighlightedRow();
    if (row < 0 || !m_context.currentTable)
        return;
    emit message(
        StatusMessage::info(GetStatusBarString(*m_context.currentTable, m_model->cellTexts(row))));
}

void MasterList::recordAdded(const TableInfo& table, const RecordValues& record)
{
    if (table.id == TableId::Lending)
        emit loansChanged();
    if (m_model->table() != &table)
        return;
    // The new record's row, at the end, is highlighted: the form that saved it closes onto it.
    const int added = m_model->rowCount();
    ListUpdate update = appendListRow(*m_model, table, record, rowContext(m_context), added);
    if (m_model->rowCount() > added) {
        update.highlightRow = added;
        m_context.form.editRow = added;
    }
    applyListUpdate(update);
}

void MasterList::recordChanged(const TableInfo& table, int row, const RecordValues& record)
{
    if (table.id == TableId::Lending)
        emit loansChanged();
    if (m_model->table() != &table)
        return;
    // The list may have been searched or changed while the form was open: the row to
    // rewrite is the one that still shows the record.
    const QString number = record.value(table.columnIndex(QStringLiteral("record")));
    if (row < 0 || row >= m_model->rowCount() || m_model->recordAt(row) != number)
        row = m_model->rowOfRecord(number);
    if (row >= 0)
        applyListUpdate(
            rewriteListRow(*m_model, table, row, record, rowContext(m_context), highlightedRow()));
}

void MasterList::rowsChanged(const TableInfo& table, const QString& shown)
{
    if (table.id == TableId::Lending)
        emit loansChanged();
    if (m_context.currentTable != table.id) {
        // A long command may have shown its progress where the list's count belongs.
        if (m_context.currentTable && !m_showsLastScreen)
            emit message(countMessage(m_model->rowCount()));
        return;
    }
    const QString highlighted = shown.isEmpty() ? m_model->recordAt(highlightedRow()) : shown;
    const QString formRow
        = m_context.form.formOpen ? m_model->recordAt(m_context.form.editRow) : QString();
    const QString topRow = m_model->recordAt(m_view->rowAt(0));
    {
        const auto atOnce = searchingAtOnce();
        search(m_request);
    }

    int row = m_model->rowOfRecord(highlighted);
    if (row < 0 && !shown.isEmpty()) {
        const RecordLoad load = loadRecord(m_context.db, table, shown);
        if (load.ok && load.found)
            applyListUpdate(appendListRow(*m_model, table, load.values, rowContext(m_context), -1));
        row = m_model->rowOfRecord(shown);
    }
    if (const int formRowNow = m_model->rowOfRecord(formRow); formRowNow >= 0)
        m_context.form.editRow = formRowNow;
    if (highlighted.isEmpty())
        return; // the list as loaded, its last row highlighted
    highlightRow(row);
    if (row >= 0) {
        SelectStatusBarMode();
        return;
    }
    // The highlighted record is gone: nothing is highlighted, and the list stays where it was.
    noteHighlightedRow();
    if (const int top = m_model->rowOfRecord(topRow); top >= 0)
        m_view->scrollTo(m_model->index(top, 0), QAbstractItemView::PositionAtTop);
}

} // namespace quorvex
