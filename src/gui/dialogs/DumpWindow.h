// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/dumps/DumpWalk.h"
#include "gui/windows/ToolWindow.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace quorvex {

// The dump window: every table of the open database with a tick box, a format and a run
// button that writes the ticked tables to the Temporary folder as text or XML, or as CSV for
// spreadsheets to a folder the user picks. It counts
// as an open form and stays open after a dump.
class DumpWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DumpWindow)

public:
    static constexpr const char* HelpTopic = "dump_tables.html";

    explicit DumpWindow(FormServices& services);

    // Fills the list with the tables of the open database, all ticked.
    void fillTables();
    // Runs the dump in the format the "Data format" box shows.
    void SelectDatabaseDumpMode();
    void DumpDatabaseToText();
    void DumpDatabaseToXML();
    // Asks for a folder (the last one used, else Documents) and writes "<table>.csv" files.
    void DumpDatabaseToSpreadsheetCsv();

    // The list's tables with their tick boxes, in list order.
    QList<DumpEntry> entries() const;

    QTreeWidget* tableList() const { return m_tables; }
    QComboBox* formatBox() const { return m_format; }
    QPushButton* runButton() const { return m_run; }
    QPushButton* exitButton() const { return m_exit; }

signals:
    // Every message of a dump, as it is shown in the status bar.
    void messageShown(const QString& text, int kind);

private:
    void build();
    DumpReport reporter();

    QTreeWidget* m_tables = nullptr;
    QComboBox* m_format = nullptr;
    QPushButton* m_run = nullptr;
    QPushButton* m_exit = nullptr;
};

// Opens the dump window (menu "Dump tables", Alt+D); does nothing while a form is open.
DumpWindow* OpenDumpDatabaseTables(FormServices& services);

} // namespace quorvex
