// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/ToolWindow.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

namespace quorvex {

class IniDocument;

// The address export: a filter picked from the filter file shows which address field feeds
// each column of the target; Export writes every address through it into "<filter>.Csv" in
// the program folder. It counts as an open form.
class AddressExportWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AddressExportWindow)

public:
    explicit AddressExportWindow(FormServices& services);

    QTreeWidget* mappingList() const { return m_mapping; }
    QComboBox* filterList() const { return m_filters; }
    QPushButton* exportButton() const { return m_export; }
    QPushButton* closeButton() const { return m_close; }

    // Lists the filter names of the filter file and selects the first.
    void FetchExportFilters();
    // Shows the mapping of the filter the filter list shows.
    void LoadExportFilter();
    // Writes every address through the shown mapping; true when the file was written.
    bool ExportAddressData();

private:
    void build();
    // Reads the filter file; a file that cannot be read is reported in the status bar.
    bool loadFilters(IniDocument& filters);

    QTreeWidget* m_mapping = nullptr;
    QComboBox* m_filters = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_close = nullptr;
    QString m_loadedFilter; // the filter the mapping list shows, empty when none
};

// OpenExportAddress: opens the export window unless a form is open. A missing filter file is
// created with the shipped filters first; an existing one is never replaced.
AddressExportWindow* OpenExportAddress(FormServices& services);

} // namespace quorvex
