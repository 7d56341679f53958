// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "core/rows/ListStatus.h"
#include "core/search/ListRecords.h"
#include "gui/shell/ListLoader.h"
#include "gui/windows/ListAccess.h"

#include <QScopedValueRollback>
#include <memory>

class QTableView;

namespace quorvex {

class BackgroundSearch;
class MasterListModel;

// The master list: its model, the table listed (CurrentTable), the search and the order it
// was listed with, the highlighted row and the search in the background. The main window
// lays out the view and routes the search bar's changes and the commands here; other windows
// reach it through ListAccess.
class MasterList final : public ListAccess
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MasterList)

public:
    explicit MasterList(AppContext& context, QObject* parent = nullptr);
    ~MasterList() override;

    // The view that shows the list: its columns, sort indicator and selection follow here.
    void setView(QTableView* view);

    MasterListModel& model() { return *m_model; }
    const MasterListModel& model() const { return *m_model; }
    const TableInfo* listedTable() const override;
    int rowCount() const override;
    QString recordAt(int row) const override;
    QStringList cellTexts(int row) const override;
    double runningTotal() const override;

    // Makes `table` current and lists none of its rows yet, in its own order; nullptr for no
    // table.
    void showTable(const TableInfo* table);
    // Searches the current table with what the search bar holds, in the list's order.
    void search(const SearchRequest& bar);
    // A click on a column title: the list is searched again sorted by that column, ascending,
    // and descending when the same title is clicked again. False (nothing searched) when the
    // column does not sort.
    bool sortByColumn(int column);
    SearchRequest searchRequest() const override { return m_request; }

    // Whether searches run on a thread of their own, the list following when the result is
    // in (the running program), or at once (off: the start).
    void setBackgroundSearches(bool on);
    // True while a search runs in the background and the list still shows the earlier rows.
    bool isSearching() const;
    BackgroundSearch* backgroundSearch() const { return m_search.get(); }
    // While the guard lives, searches run at once even with background searches on: for a
    // command that needs the list loaded before it goes on.
    [[nodiscard]] QScopedValueRollback<bool> searchingAtOnce()
    {
        return QScopedValueRollback<bool>(m_searchAtOnce, true);
    }

    int highlightedRow() const override;
    // Highlighting -1 clears the selection.
    void highlightRow(int row);
    int rowOfRecordIn(TableId table, const QString& record) const override;
    // Shows what a load or a changed row asks for: the highlighted row and the messages.
    void applyListUpdate(const ListUpdate& update);

    // The summary of the highlighted row in the status bar (SelectStatusBarMode).
    void SelectStatusBarMode();

    void recordAdded(const TableInfo& table, const RecordValues& record) override;
    void recordChanged(const TableInfo& table, int row, const RecordValues& record) override;
    void rowsChanged(const TableInfo& table, const QString& shown = {}) override;

signals:
    // What the list has to say in the status bar: a count, a total, a summary, an error.
    void message(const StatusMessage& message);
    // A search in the background found the side file unusable.
    void searchIndexFailed();

private:
    void layOutColumns();
    // The header's sort indicator follows the list's order; none for the table's own order.
    void showListOrder();
    // Shows a list just loaded: its columns, its last row highlighted, its count.
    void showLoadedList(const ListUpdate& update);
    void listFound(const TableInfo& table, ListRecords found);
    // EditRow follows the highlighted row, except while a record form is open.
    void noteHighlightedRow();

    AppContext& m_context;
    std::unique_ptr<MasterListModel> m_model;
    QTableView* m_view = nullptr;
    SearchRequest m_request; // the search bar as last searched, and the list's order
    bool m_selecting = false; // a selection made by the program shows no summary twice
    std::unique_ptr<BackgroundSearch> m_search; // none: searches run at once
    bool m_searchAtOnce = false;
    bool m_showsLastScreen = false; // the list holds the running search's last screen only
};

} // namespace quorvex
