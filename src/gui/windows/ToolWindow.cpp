// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/ToolWindow.h"

namespace quorvex {

// Hands no owner to AppWindow, which then makes the main window the parent.
ToolWindow::ToolWindow(
    FormServices& services, WindowRole role, const QString& title, const QString& helpTopic)
    : AppWindow(services, role, helpTopic)
{
    setWindowTitle(title);
}

} // namespace quorvex
