#pragma once

class QWidget;

namespace quorvex {

class Database;

// Attaches the search index to the window's connection (see attachSearchIndex). When tables
// must be indexed first, a progress window over `parent` shows how far that has come; it
// appears only for a build that takes more than a moment.
bool attachSearchIndexWithProgress(Database& db, QWidget* parent);

} // namespace quorvex
