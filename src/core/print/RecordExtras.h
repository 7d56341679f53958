// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/print/PrintedRecord.h"

#include <QStringList>

namespace quorvex {

class Database;

// What a printed record shows of the columns its form holds in lists of its own: a recipe's
// other categories, ingredients and shopping list; an inventory item's linked documents by
// name, each marked when its file is missing. `record` holds the table's columns in
// declared order.
void addRecordExtras(
    Database& db, TableId table, const QStringList& record, PrintedRecord& printed);

// The names of an item's linked documents (`doclink`), in link order, each followed by
// "(file missing)" when its file is not there and by "(not found)" for a document that is
// gone from the database.
QStringList linkedDocumentLines(Database& db, const QString& doclink);

} // namespace quorvex
