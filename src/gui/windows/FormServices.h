// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"
#include "gui/platform/Platform.h"
#include "gui/windows/ListAccess.h"

class QWidget;

namespace quorvex {

struct AppContext;
class BalloonTips;
class WindowBehaviour;

// The services a form, lookup or tool window works with, instead of the whole main window.
struct FormServices
{
    AppContext& context;
    Platform platform;
    StatusSink& status;
    BalloonTips& tips;
    WindowBehaviour& behaviour;
    ListAccess& list; // the master list
    QWidget* mainWindow = nullptr; // the parent of every other window
};

} // namespace quorvex
