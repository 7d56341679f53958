// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/status/StatusMessage.h"
#include "gui/platform/Platform.h"

class QWidget;

namespace quorvex {

struct AppContext;
class BalloonTips;
class WindowBehaviour;
struct TableInfo;

// What a saved record changes in the master list.
class ListUpdater
{
public:
    virtual ~ListUpdater() = default;
    // A new record was stored: its row goes at the end while its table is listed.
    virtual void recordAdded(const TableInfo& table, const RecordValues& record) = 0;
    // The record of `row` was stored again: its row is rewritten in place.
    virtual void recordChanged(const TableInfo& table, int row, const RecordValues& record) = 0;
    // Records of a table were added or removed otherwise (an import, a delete, an undo):
    // while the table is listed, its search runs again at once, so the list and its count
    // follow, and the highlighted record stays highlighted while it is still listed. A
    // record named by `shown` is highlighted instead, added at the end when the search
    // leaves it out, as a saved record is.
    virtual void rowsChanged(const TableInfo& table, const QString& shown = {}) = 0;
};

// The services a form, lookup or tool window works with, instead of the whole main window.
struct FormServices
{
    AppContext& context;
    Platform platform;
    StatusSink& status;
    BalloonTips& tips;
    WindowBehaviour& behaviour;
    ListUpdater& list;
    QWidget* mainWindow = nullptr; // the parent of every other window
};

} // namespace quorvex
