#pragma once

#include <QString>

namespace quorvex {

class MainWindow;
struct FormServices;

// SelectRunMode: runs the highlighted document while "Documents" is the current table.
void SelectRunMode(MainWindow& main);
// The document form's Run button: the highlighted row of the main window, whatever the form shows.
void RunHighlightedDocument(FormServices& services);

// RunDocument: starts the record's file with its handler without waiting for it. When the
// start succeeded the last-run and access dates are written; while the file stays watched
// (until the program ends or the document is run again) a change of its contents writes the
// new fingerprint and last-write date. The open document form follows when it shows the record.
void RunDocument(FormServices& services, const QString& record);

} // namespace quorvex
