// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace quorvex {

// A row of a document list: the title and the hidden record number, with the document icon
// and, when the document's file is missing, red text in every column.
QTreeWidgetItem* addDocumentRow(
    QTreeWidget* list, const QString& title, const QString& record, const QString& file);

// Whether a row shows a document whose file is missing.
bool isMissingDocumentRow(const QTreeWidgetItem* row);

} // namespace quorvex
