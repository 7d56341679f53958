// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QString;
class QWidget;

namespace quorvex {

struct AppContext;
class MessageBoxes;

// The start's look at the database file: SQLite's quick check, also of a file that did not
// open because it is damaged. A damaged file is reported with what is wrong, and the newest weekday
// backup that passes the check is offered in its place: on Yes a copy of it becomes the database
// (the backup stays, the damaged file is kept beside it); on No, or without a good backup, the
// damaged file stays open.
void CheckStartupDatabase(
    AppContext& context, const QString& file, QWidget* window, MessageBoxes& messages);

} // namespace quorvex
