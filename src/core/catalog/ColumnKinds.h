// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>

namespace quorvex {

// What a column holds, beyond the text every column is stored as: searches compare numbers,
// amounts and dates by value where both sides read so, and list sorts order them by value.
enum class ColumnKind
{
    Text,
    Number,
    Money,
    Date // "dd/mm/yyyy"
};

ColumnKind columnKind(TableId table, const QString& column);

} // namespace quorvex
