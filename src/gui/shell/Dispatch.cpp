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

// Carries out the main window's commands for whichever table is current. Switching tables goes
// through the table selector: ChangeDatabaseTable() sets it, and ResetListDisplay() reads the
// table back from its text and sets up the list, caption, field selector and last search. The add,
// edit, delete and export commands look at the current table and the highlighted row and do
// nothing where these are lacking. Forms are reached through hooks, with the row and record to
// edit left in the shared context.
const TableInfo* infoOf(std::optional<TableId> table)
{
    return table ? &tableInfo(*table) : nullptr;
}

} // namespace

void MainWindow::ResetListDisplay()
{
    m_fieldSelector->clear();
    // The selector names the table; the preferences keep its title.
    const TableInfo* table = findTableByTitle(m_tableSelector->currentText());
    // Also called with null, when the selector's text names no table; the part at the end then
    // tells the user to choose one.
    m_masterList->showTable(table);
    m_status->SetStat(QString(), StatusKind::ClearTotal);
    if (table) {
        m_caption->setText(table->caption);
        SelectMenuButtonState(table->id);
        // Takes index 0, so the table's first search field is at index 1 and SelectSearchMode()
        // passes 0 for all fields.
        m_fieldSelector->addItem(QStringLiteral("All fields"));
        for (const SearchField& field : table->searchFields)
            m_fieldSelector->addItem(field.label);
        m_fieldSelector->setCurrentIndex(0);

        const QString last = m_context.prefs.lastSearchFor(table->id);
        // Without this, restoring the last search would send the text box's change signals, as if
        // the user had typed it.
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
    m_searchText->setFocus();
    // Empty when no table is shown, so an earlier choice is not kept.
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
    // findText() gives -1 for a title the selector lacks. That clears a plain selector, and
    // ResetListDisplay() then shows the empty start.
    m_tableSelector->setCurrentIndex(m_tableSelector->findText(tableInfo(table).title));
    ResetListDisplay();
}

void MainWindow::SelectSearchMode()
{
    if (!m_context.currentTable)
        return;
    m_images.BuildImageList(m_masterList->model());
    // A selector with nothing chosen has index -1, which counts as all fields.
    m_masterList->search({std::max(0, m_fieldSelector->currentIndex()),
        m_operatorSelector->currentText(), m_searchText->text()});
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
    // A table whose form has no openAdd hook is passed over without a message.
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
    m_context.form.editRow = m_masterList->highlightedRow();
    if (m_context.form.editRow < 0)
        return;
    // Row and record are stored before openEdit runs, because the hook is handed only the
    // services. With nothing highlighted, editRow keeps the negative row and no form opens.
    m_context.form.editRecord = m_masterList->model().recordAt(m_context.form.editRow);
    if (m_context.currentTable)
        if (const auto& openEdit = m_hooks.forms.get(*m_context.currentTable).openEdit)
            openEdit(services());
}

void MainWindow::SelectDeleteMode()
{
    const int row = m_masterList->highlightedRow();
    const TableInfo* table = infoOf(m_context.currentTable);
    if (row < 0 || !table)
        return;
    const MasterListModel& rows = m_masterList->model();
    // The key and the summary are both read from the list before the delete, while the row is
    // still there.
    const QString record = rows.recordAt(row);
    if (record.isEmpty())
        return;
    // Deleted at once, without a question: a copy is kept first, so Ctrl+Z brings it back.
    QString summary = GetStatusBarString(table->id, rows.cellTexts(row));
    // Keeps the deleted record recognisable in the messages when its table offers no status text.
    if (summary.isEmpty())
        summary = QStringLiteral("record ") + record;
    const UndoResult deleted = deleteRecordKeepingCopy(m_context.db, *table, record, summary);
    if (!deleted.ok) {
        m_status->SetStat(deleted.error, StatusKind::Error);
        return;
    }
    m_masterList->rowsChanged(*table);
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
    // The table is read only after the check for success above.
    const TableInfo& table = *restored.table;
    // Shown highlighted in the list it came from, in its place.
    if (m_context.currentTable != table.id) {
        // Held to the end of this block, so that it covers the search ChangeDatabaseTable()
        // starts.
        const auto atOnce = m_masterList->searchingAtOnce();
        ChangeDatabaseTable(table.id);
    }
    m_masterList->rowsChanged(table, restored.record);
    // A record whose old number is in use comes back under another, and the message gives it, such
    // as "(as record 57: its number was taken)". Passing both texts to one arg() call keeps a "%2"
    // inside the summary from being replaced.
    const QString back = restored.renumbered
        ? QStringLiteral("Brought back: %1 (as record %2: its number was taken)")
              .arg(restored.summary, restored.record)
        : QStringLiteral("Brought back: %1").arg(restored.summary);
    m_status->SetStat(back, StatusKind::Info);
}

void MainWindow::SelectHelpMode()
{
    const TableInfo* table = infoOf(m_context.currentTable);
    if (table && m_platform.help)
        m_platform.help->showTopic(this, table->helpTopic);
}

void MainWindow::SelectExportMode()
{
    const int row = m_masterList->highlightedRow();
    // An open form still relies on the row it was opened with, so the highlight must not overwrite
    // it.
    if (!m_context.form.formOpen)
        m_context.form.editRow = row;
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
    // Nothing of the open database has been touched yet, so cancelling here changes nothing but
    // the form, which is already closed.
    const QString file = m_platform.requesters->openFile(this,
        QStringLiteral("Open another database"), m_context.paths.databaseFile,
        QStringLiteral("Quorvex database file (*.yvn)|*.yvn|Sample databases (*.sample)|*.sample|"
                       "Standard extensions (*.db)|*.db;*.db3"));
    if (file.isEmpty())
        return;
    // The index of the database left is closed properly before its connection goes.
    m_indexBuilder->stop();
    detachSearchIndex(m_context.db);
    // Qualified, because inside the class the plain name would find this method and not the free
    // function.
    const OpenResult opened = quorvex::OpenNewDatabase(m_context.db, file);
    // Runs before the result is looked at, because the index was detached above and has to be
    // prepared whether or not the new file opened.
    prepareSearchIndex(); // of the new database, or again of the old one
    if (!opened.ok) {
        if (m_platform.messages)
            m_platform.messages->error(this, opened.title, opened.text());
        return;
    }
    // The last table has to be read before ResetListDisplay(), which writes it anew. If the
    // selector does not have it, the list shows the empty start.
    m_tableSelector->setCurrentIndex(m_tableSelector->findText(m_context.prefs.lastTable));
    ResetListDisplay();
    emit m_masterList->loansChanged();
}

void MainWindow::VacuumDatabase()
{
    showMessage(quorvex::VacuumDatabase(m_context.db));
}

void MainWindow::BackupDatabase()
{
    // Pictures are included only when the preference is exactly 1; any other value leaves them
    // out.
    showMessage(BackupDataFolder(m_context.paths, m_context.today, m_context.databaseOrigin,
        m_context.prefs.backupPicturesToo == 1));
}

} // namespace quorvex
