// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/db/Database.h"

#include <QString>

namespace quorvex::bench {

// A note of 1 to 5 KB as people write them (100 to 500 characters with shortBenchNotes()):
// sentences of varied words with line breaks, now and then an accented letter, a quote or an
// ampersand. The same row gives the same note.
QString bookNote(int row);

// Whether the generated books have short notes: $QUORVEX_BENCH_NOTES is "short".
bool shortBenchNotes();
// Whether their notes are stored as the note editor saves them, in RTF: $QUORVEX_BENCH_NOTES
// is "rtf".
bool rtfBenchNotes();

// Fills the books table of an open database with `count` generated books: four-word titles,
// authors with apostrophes among them, publishers, dates, numbers, a note of 1 to 5 KB as the
// comment, all in one transaction.
void fillBooks(Database& db, int count);

// How many books the benchmarks list: $QUORVEX_BENCH_BOOKS, 100 000 when unset.
int benchBookCount();

// A database file holding `count` generated books (and the program's tables and indexes),
// made once per note length and kept under /tmp/quorvex-bench between runs: a million books
// take minutes and about 4 GB to write.
QString cachedBookDatabase(int count);

} // namespace quorvex::bench
