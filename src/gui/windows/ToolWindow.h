// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/AppWindow.h"

#include <QString>

namespace quorvex {

// The tool windows (setup, dump, quick keys, about, address export, due loans, duplicates,
// inventory report): a window of the program's own under a title of its own.
class ToolWindow : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolWindow)

protected:
    ToolWindow(
        FormServices& services, WindowRole role, const QString& title, const QString& helpTopic);
};

} // namespace quorvex
