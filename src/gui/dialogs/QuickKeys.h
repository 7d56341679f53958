// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/ToolWindow.h"

class QTreeWidget;

namespace quorvex {

// The list of keyboard shortcuts (display only). It can open beside a record form and
// leaves that form's state alone when it closes.
class QuickKeysWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickKeysWindow)

public:
    static constexpr QColor headingColour() { return QColor(204, 35, 51); }

    explicit QuickKeysWindow(FormServices& services);

    QTreeWidget* list() const { return m_list; }

private:
    void fill();

    QTreeWidget* m_list = nullptr;
};

// Opens and fills the quick keys window (menu "Quick keys", Alt+Q, the tool-bar button).
QuickKeysWindow* QuickKeys(FormServices& services);

} // namespace quorvex
