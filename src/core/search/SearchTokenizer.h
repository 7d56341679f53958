// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct sqlite3;

namespace quorvex {

// The FTS5 tokenizer of the search index, "searchtext": every run of three characters (code
// points, ASCII letters in lower case, as LIKE compares them) and, at every space, the two
// characters before it, the space and the two after it. A text that holds a searched run
// holds all of the run's tokens, so their AND narrows a search without positions; the
// tokens at spaces keep the words of a text with a space together. A query string of three
// characters, or of five with a space in the middle, is read as that one token.
bool installSearchTokenizer(sqlite3* db);

} // namespace quorvex
