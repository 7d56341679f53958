// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/DuplicateScan.h"
#include "gui/windows/ToolWindow.h"

#include <atomic>

class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTreeWidget;

namespace quorvex {

// "Find duplicate documents": groups the records whose files have identical contents and
// flags records whose files share a fingerprint but differ after it. The files are hashed
// on a worker thread; the window shows the progress and stays usable. A listed record can be
// opened in the document form or deleted (Ctrl+Z brings it back).
class DuplicatesWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DuplicatesWindow)

public:
    explicit DuplicatesWindow(FormServices& services);
    ~DuplicatesWindow() override;

    QTreeWidget* list() const { return m_list; }
    QProgressBar* progress() const { return m_progress; }
    bool scanning() const { return m_worker != nullptr; }
    // The record of the highlighted row, empty for a group heading or none.
    QString selectedRecord() const;
    void openSelected();
    void deleteSelected();

private:
    void startScan();
    void showScan(const DuplicateScan& scan);

    QTreeWidget* m_list = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_summary = nullptr;
    QPushButton* m_open = nullptr;
    QPushButton* m_delete = nullptr;
    QThread* m_worker = nullptr;
    std::atomic_bool m_stop = false;
};

// Opens the window (Tools, "Find duplicate documents").
DuplicatesWindow* FindDuplicateDocuments(FormServices& services);

} // namespace quorvex
