// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <chrono>

namespace quorvex {

struct FormServices;

// SelectRunMode: runs the highlighted document while "Documents" is the current table; also
// the document form's Run button, which runs the list's highlighted row whatever the form
// shows.
void SelectRunMode(FormServices& services);

// How long the file of a document whose handler returned at once stays watched after its
// last change.
inline constexpr std::chrono::milliseconds runWatchQuietPeriod = std::chrono::minutes(15);

// RunDocument: starts the record's file with its handler without waiting for it. When the
// desktop took the file the last-run and access dates are written; when nothing took it the
// record stays as it was and the user is told. While the run lasts (until the handler ends,
// or, when it returned at once, until the file has been quiet for `quietPeriod`) a change of
// the file's contents writes the new fingerprint and last-write date; later changes are left
// for the document form to show. The open document form follows when it shows the record.
void RunDocument(FormServices& services, const QString& record,
    std::chrono::milliseconds quietPeriod = runWatchQuietPeriod);

} // namespace quorvex
