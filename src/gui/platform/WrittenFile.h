// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

class Shell;
class StatusSink;

// Shows `text` (which names what was written) and offers "Open folder": the folder of `file`
// (or `file` itself when it is a folder) through the desktop, saying so when no program
// opened it.
void announceWrittenFile(
    StatusSink& status, Shell* shell, const QString& text, const QString& file);

// The same offer beside the message already shown.
void offerOpenFolder(StatusSink& status, Shell* shell, const QString& file);

} // namespace quorvex
