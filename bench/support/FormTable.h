// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>

namespace quorvex::bench {

// How many rows the form benchmarks give each table: $QUORVEX_BENCH_FORM_ROWS, 100 000 when
// unset (1 000 000 for the large runs).
int benchFormRows();

// A database file whose `table` holds `rows` generated records (the other tables empty),
// made once and kept under /tmp/quorvex-bench between runs ("forms-books-100000.yvn"). Every column
// a form shows as an editable combo takes its values from a pool of rows / 5 ("author 4711"), the
// other text columns are distinct per row, dates, numbers and check boxes hold what their controls
// read.
QString cachedFormDatabase(TableId table, int rows);

// The addresses of cachedFormDatabase, all but one row in a thousand in one category
// ("category most"), as a household's few categories hold most of its addresses
// ("forms-addresses-100000-onecategory.yvn").
QString cachedAddressesInOneCategory(int rows);

} // namespace quorvex::bench
