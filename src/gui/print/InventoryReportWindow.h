// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/print/InventoryReport.h"
#include "gui/windows/ToolWindow.h"

class QComboBox;

namespace quorvex {

struct FormServices;

// Tools, "Inventory report...": picks the category and the room (or all of them) and shows
// the report's print preview or saves it as a PDF. It only reads, so any form may stay open.
class InventoryReportWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryReportWindow)

public:
    explicit InventoryReportWindow(FormServices& services);
    ~InventoryReportWindow() override;

    InventoryFilter filter() const;
    void preview();
    void saveAsPdf();

private:
    QComboBox* m_category = nullptr;
    QComboBox* m_room = nullptr;
};

// Opens the window; nullptr when it closed while it appeared.
InventoryReportWindow* OpenInventoryReport(FormServices& services);

} // namespace quorvex
