// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/Requesters.h"

#include <QFileDialog>
#include <QStringList>

namespace quorvex {

// Translates the program's "label|patterns" text into Qt name filters and hands it to
// QFileDialog's static functions. openFile and saveFile both go through toDialogFilter, while
// chooseFolder needs no patterns. Each call blocks until the user closes the dialog.
QString toDialogFilter(const QString& patterns)
{
    const QStringList parts = patterns.split(QLatin1Char('|'));
    QStringList filters;
    // Steps by label and pattern pairs; a last label without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        const QString globs = QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' '));
        // The dialog shows the label and filters by the globs in its last brackets.
        const qsizetype open = label.lastIndexOf(QLatin1Char('('));
        if (open >= 0)
            label.truncate(open);
        // The globs replace the label's own brackets: "Jpeg (*.jpg)" with "*.jpg;*.jpeg" becomes
        // "Jpeg (*.jpg *.jpeg)".
        filters << label.trimmed() + QStringLiteral(" (") + globs + QLatin1Char(')');
    }
    return filters.join(QStringLiteral(";;"));
}

QString DialogRequesters::openFile(
    QWidget* parent, const QString& title, const QString& start, const QString& patterns)
{
    return QFileDialog::getOpenFileName(parent, title, start, toDialogFilter(patterns));
}

QString DialogRequesters::saveFile(
    QWidget* parent, const QString& title, const QString& start, const QString& patterns)
{
    return QFileDialog::getSaveFileName(parent, title, start, toDialogFilter(patterns));
}

QString DialogRequesters::chooseFolder(QWidget* parent, const QString& title, const QString& start)
{
    return QFileDialog::getExistingDirectory(parent, title, start);
}

} // namespace quorvex
