#pragma once

#include "db/Database.h"

namespace quorvex::bench {

// Fills the books table of an open database with `count` generated books: four-word titles,
// authors with apostrophes among them, publishers, dates, numbers, all in one transaction.
void fillBooks(Database& db, int count);

} // namespace quorvex::bench
