// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/AppWindow.h"

#include <QString>

namespace quorvex {

class MainWindow;

// The setup, dump, quick keys and about windows: windows of the shell that may use the main
// window itself (its tool bar, its tips) beside the services every window gets.
class ToolWindow : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolWindow)

public:
    MainWindow& mainWindow() const { return m_main; }

protected:
    ToolWindow(MainWindow& main, WindowRole role, const QString& title, const QString& helpTopic);

private:
    MainWindow& m_main;
};

} // namespace quorvex
