// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's per-table dispatch: switching the current table, the mode dispatchers
// and the database commands.
#include "core/backup/FolderBackup.h"
#include "core/db/Schema.h"
#include "core/forms/RecordSql.h"
#include "core/search/ListSortKeys.h"
#include "core/search/SearchIndex.h"
#include "core/undo/DeleteUndo.h"
#include "gui/platform/Requesters.h"
#include "gui/shell/BackgroundSearch.h"
#include "gui/shell/ListLoader.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/SearchIndexBuilder.h"
#include "gui/shell/StatusBar.h"
#include "gui/widgets/ListGadgets.h"
#include "gui/windows/FormSlot.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QTableView>
#include <QToolButton>

namespace quorvex {

namespace {

const TableInfo* infoOf(std::optional<TableId> table)
{
    return table ? &tableInfo(*table) : nullptr;
}

// EditRow follows the highlighted row, except while a record form is open: EditRow and
// EditRecord then name the record the form was opened with, which its save writes to.
void noteHighlightedRow(FormState& form, int row)
{
    if (!form.formOpen)
        form.editRow = row;
}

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

void MainWindow::layOutColumns()
{
    const TableInfo* table = m_model->table();
    QHeaderView* header = m_list->horizontalHeader();
    const int columns = GetGadgetColumnCount(m_list);
    for (int c = 0; c < columns; ++c) {
        const int width = table && c < int(table->listColumns.size())
            ? table->listColumns[std::size_t(c)].width
            : 0;
        m_list->setColumnHidden(c, table && width == 0);
        if (width > 0)
            header->resizeSection(c, width);
    }
}

void MainWindow::showListOrder()
{
    QHeaderView* header = m_list->horizontalHeader();
    header->setSortIndicatorShown(!m_listOrder.isTableDefault());
    header->setSortIndicator(
        m_listOrder.listColumn, m_listOrder.descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void MainWindow::ResetListDisplay()
{
    m_model->clear();
    // Choosing a table brings back its own order.
    m_listOrder = {};
    showListOrder();
    m_fieldSelector->clear();

    // The selector names the table; the preferences keep its title.
    const TableInfo* table = findTableByTitle(m_tableSelector->currentText());
    m_context.currentTable = table ? std::optional(table->id) : std::nullopt;
    m_status->SetStat(QString(), StatusKind::ClearTotal);

    m_model->setTable(table);
    layOutColumns();
    if (table) {
        m_caption->setText(table->caption);
        SelectMenuButtonState(table->id);
        m_fieldSelector->addItem(QStringLiteral("All fields"));
        for (const SearchField& field : table->searchFields)
            m_fieldSelector->addItem(field.label);
        m_fieldSelector->setCurrentIndex(0);

        const QString last = m_context.prefs.lastSearchFor(table->id);
        const QSignalBlocker quiet(m_searchText);
        m_searchText->setText(last);
        m_searchText->deselect();
        m_searchText->setCursorPosition(int(last.size()));
        SelectSearchMode();
    } else {
        // The empty start says where to begin.
        m_status->SetStat(
            QStringLiteral(
                "Choose a table in \"Select database to use...\" or press Alt+1 to Alt+9"),
            StatusKind::Info);
    }
    noteHighlightedRow(m_context.form, highlightedRow());
    m_searchText->setFocus();
    m_context.prefs.lastTable = table ? table->title : QString();
}

void MainWindow::SelectMenuButtonState(std::optional<TableId> table)
{
    // The tool-bar buttons follow their actions.
    const CommandStates states = commandStatesFor(table);
    action(Command::BatchImport)->setEnabled(!states.batchImportDisabled);
    action(Command::Lend)->setEnabled(!states.lendDisabled);
    action(Command::RunDocument)->setEnabled(!states.runDocumentDisabled);
    action(Command::Postcodes)->setEnabled(!states.postcodeUpdateDisabled);
}

void MainWindow::ChangeDatabaseTable(TableId table)
{
    m_tableSelector->setCurrentIndex(m_tableSelector->findText(tableInfo(table).title));
    ResetListDisplay();
}

SearchRequest MainWindow::searchRequest() const
{
    return {std::max(0, m_fieldSelector->currentIndex()), m_operatorSelector->currentText(),
        m_searchText->text(), m_listOrder};
}

void MainWindow::SelectSearchMode()
{
    if (!m_context.currentTable)
        return;
    m_images.BuildImageList(*m_model);
    const SearchRequest request = searchRequest();
    if (m_search && !m_searchAtOnce && m_context.db.isOpen()) {
        // The list keeps its rows until the result is in; typing goes on meanwhile.
        const TableInfo& table = tableInfo(*m_context.currentTable);
        m_showsLastScreen = false; // whatever is shown belongs to an older search
        m_search->start(m_context.db.path(), table, listQueryFor(m_context, table, request),
            lastScreenFor(table, request), rowContext(m_context));
        return;
    }
    if (m_search)
        m_search->cancel(); // its result would be older than this one
    showLoadedList(searchCurrentTable(m_context, request, *m_model));
}

void MainWindow::listFound(const TableInfo& table, ListRecords found)
{
    if (found.sideFileFailed) {
        setSearchIndexAside(m_context.db);
        searchIndexLost();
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

void MainWindow::showLoadedList(const ListUpdate& update)
{
    m_showsLastScreen = false;
    layOutColumns();
    showListOrder();
    applyListUpdate(update);
    // A form opened next highlights the loaded list's row again when it closes.
    noteHighlightedRow(m_context.form, highlightedRow());
}

void MainWindow::sortByListColumn(int column)
{
    if (!m_context.currentTable || !isSortableListColumn(*m_context.currentTable, column)) {
        showListOrder(); // the header may have flipped its indicator by itself
        return;
    }
    const bool again = m_listOrder.listColumn == column && !m_listOrder.descending;
    m_listOrder = {column, again};
    SelectSearchMode();
}

void MainWindow::SelectStatusBarMode()
{
    const int row = highlightedRow();
    noteHighlightedRow(m_context.form, row);
    if (row < 0 || !m_context.currentTable)
        return;
    m_status->SetStat(
        GetStatusBarString(*m_context.currentTable, m_model->cellTexts(row)), StatusKind::Info);
}

void MainWindow::SelectAddMode()
{
    if (!m_context.currentTable)
        return;
    if (m_context.currentTable == TableId::Lending) {
        m_status->SetStat(
            QStringLiteral("You cannot add a new record in the lending list, only from "
                           "the Books, Gadgets and Inventory lists"),
            StatusKind::Info);
        return;
    }
    if (const auto& openAdd = m_hooks.forms.get(*m_context.currentTable).openAdd)
        openAdd(services());
}

void MainWindow::SelectEditMode()
{
    // Only one form is open at a time, and it keeps the record it was opened with.
    if (m_context.form.formOpen) {
        showOpenForm(services());
        return;
    }
    m_context.form.editRow = highlightedRow();
    if (m_context.form.editRow < 0)
        return;
    m_context.form.editRecord = m_model->recordAt(m_context.form.editRow);
    if (m_context.currentTable)
        if (const auto& openEdit = m_hooks.forms.get(*m_context.currentTable).openEdit)
            openEdit(services());
}

void MainWindow::SelectDeleteMode()
{
    const int row = highlightedRow();
    const TableInfo* table = infoOf(m_context.currentTable);
    if (row < 0 || !table)
        return;
    const QString record = m_model->recordAt(row);
    if (record.isEmpty())
        return;
    // Deleted at once, without a question: a copy is kept first, so Ctrl+Z brings it back.
    QString summary = GetStatusBarString(table->id, m_model->cellTexts(row));
    if (summary.isEmpty())
        summary = QStringLiteral("record ") + record;
    const UndoResult deleted = deleteRecordKeepingCopy(m_context.db, *table, record, summary);
    if (!deleted.ok) {
        m_status->SetStat(deleted.error, StatusKind::Error);
        return;
    }
    rowsChanged(*table, {});
    m_status->SetStat(deletedMessage(deleted), StatusKind::Info);
}

void MainWindow::UndoDelete()
{
    if (!hasDeletedRecord(m_context.db)) {
        m_status->SetStat(QStringLiteral("Nothing to bring back"), StatusKind::Info);
        return;
    }
    const UndoResult restored = restoreLastDeletedRecord(m_context.db);
    if (!restored.ok) {
        m_status->SetStat(restored.error, StatusKind::Error);
        return;
    }
    const TableInfo& table = *restored.table;
    // Shown highlighted in the list it came from, in its place.
    if (m_context.currentTable != table.id) {
        const QScopedValueRollback atOnce(m_searchAtOnce, true);
        ChangeDatabaseTable(table.id);
    }
    rowsChanged(table, restored.record);
    const QString back = restored.renumbered
        ? QStringLiteral("Brought back: %1 (as record %2: its number was taken)")
              .arg(restored.summary, restored.record)
        : QStringLiteral("Brought back: %1").arg(restored.summary);
    m_status->SetStat(back, StatusKind::Info);
}

void MainWindow::rowsChanged(const TableInfo& table, const QString& shown)
{
    if (table.id == TableId::Lending)
        emit loansChanged();
    if (m_context.currentTable != table.id) {
        // A long command may have shown its progress where the list's count belongs.
        if (m_context.currentTable && !m_showsLastScreen)
            showMessage(countMessage(m_model->rowCount()));
        return;
    }
    const QString highlighted = shown.isEmpty() ? m_model->recordAt(highlightedRow()) : shown;
    const QString formRow
        = m_context.form.formOpen ? m_model->recordAt(m_context.form.editRow) : QString();
    const QString topRow = m_model->recordAt(m_list->rowAt(0));
    {
        const QScopedValueRollback atOnce(m_searchAtOnce, true);
        SelectSearchMode();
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
    noteHighlightedRow(m_context.form, -1);
    if (const int top = m_model->rowOfRecord(topRow); top >= 0)
        m_list->scrollTo(m_model->index(top, 0), QAbstractItemView::PositionAtTop);
}

void MainWindow::SelectHelpMode()
{
    const TableInfo* table = infoOf(m_context.currentTable);
    if (table && m_platform.help)
        m_platform.help->showTopic(this, table->helpTopic);
}

void MainWindow::SelectExportMode()
{
    const int row = highlightedRow();
    noteHighlightedRow(m_context.form, row);
    if (row < 0)
        return;
    const TableInfo* table = infoOf(m_context.currentTable);
    if (!table)
        return;
    if (table->id == TableId::Addresses) {
        runHook(m_hooks.windows.exportAddresses);
        return;
    }
    m_status->SetStat(
        QStringLiteral("No export functions exist for the %1 table yet").arg(table->title),
        StatusKind::Info);
}

void MainWindow::OpenNewDatabase()
{
    // A form open on the database left would save into the next one.
    if (!m_platform.requesters || !closeOpenForm())
        return;
    const QString file = m_platform.requesters->openFile(this,
        QStringLiteral("Open another database"), m_context.paths.databaseFile,
        QStringLiteral("Quorvex database file (*.yvn)|*.yvn|Sample databases (*.sample)|*.sample|"
                       "Standard extensions (*.db)|*.db;*.db3"));
    if (file.isEmpty())
        return;
    // The index of the database left is closed properly before its connection goes.
    m_indexBuilder->stop();
    detachSearchIndex(m_context.db);
    const OpenResult opened = quorvex::OpenNewDatabase(m_context.db, file);
    prepareSearchIndex(); // of the new database, or again of the old one
    if (!opened.ok) {
        if (m_platform.messages)
            m_platform.messages->error(this, opened.title, opened.text());
        return;
    }
    m_tableSelector->setCurrentIndex(m_tableSelector->findText(m_context.prefs.lastTable));
    ResetListDisplay();
    emit loansChanged();
}

void MainWindow::VacuumDatabase()
{
    showMessage(quorvex::VacuumDatabase(m_context.db));
}

void MainWindow::BackupDatabase()
{
    showMessage(BackupDataFolder(m_context.paths, m_context.today, m_context.databaseOrigin,
        m_context.prefs.backupPicturesToo == 1));
}

} // namespace quorvex
