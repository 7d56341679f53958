// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/FormSlot.h"

#include "gui/windows/AppWindow.h"
#include "gui/windows/FormServices.h"

#include <QApplication>

namespace quorvex {

// Finds the window holding the form slot by scanning the top-level widgets on each call, so no
// pointer has to be kept in step with windows that free themselves on closing. Hidden windows and
// those with another role are passed over. The other two functions start from this lookup and
// treat null as nothing to do.
AppWindow* openFormWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* window = qobject_cast<AppWindow*>(widget);
        if (window && window->isVisible()
            && (window->role() == WindowRole::RecordForm
                || window->role() == WindowRole::ToolWindow))
            return window;
    }
    return nullptr;
}

void showOpenForm(FormServices& services)
{
    AppWindow* form = openFormWindow();
    if (!form)
        return;
    form->bringToFront();
    services.status.SetStat(
        QStringLiteral("Another window is open: save or close it first. It is in front now."),
        StatusKind::Info);
}

bool closeOpenForm()
{
    AppWindow* form = openFormWindow();
    // closeWindow() gives false when mayClose() keeps the form open, so a caller must stop on
    // false.
    return !form || form->closeWindow();
}

} // namespace quorvex
