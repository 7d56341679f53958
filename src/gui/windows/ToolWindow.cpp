// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/ToolWindow.h"

#include "gui/shell/MainWindow.h"

namespace quorvex {

ToolWindow::ToolWindow(
    MainWindow& main, WindowRole role, const QString& title, const QString& helpTopic)
    : AppWindow(main.services(), role, helpTopic)
    , m_main(main)
{
    setWindowTitle(title);
}

} // namespace quorvex
