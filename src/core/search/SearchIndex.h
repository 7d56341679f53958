// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/search/SearchQuery.h"

#include <QString>
#include <functional>

namespace quorvex {

class Database;

// The text searches are served by an FTS5 trigram index kept in a side file next to the
// database ("<database>.search"), attached to a connection as "search". The database file
// itself keeps only its own tables; the index is rebuilt from them whenever it is missing,
// damaged or out of step.
namespace SearchIndex {

// The side file of a database file.
QString fileFor(const QString& databaseFile);
// Where a side file made anew is moved until it is deleted.
QString discardedFileFor(const QString& sideFile);

// The side file of the database a connection has open: beside the file itself, also when it
// was opened through a link or a URI. Empty for a database in memory, which has none.
QString fileOf(const Database& db);

// The write-ahead log of a side file is cut back to this size after a checkpoint.
constexpr qint64 LogSizeLimit = 64 * 1024 * 1024;

// How many side files this program has set aside or made anew so far: a connection that
// attached one before attaches again to read the present one.
unsigned replacements();

// Rows indexed so far, of all the rows the build indexes.
using Progress = std::function<void(qint64 done, qint64 total)>;

// Told, on the connection's thread, that the side file was set aside: it could not be read
// or written, or the database was changed by another program; or that the index of a table
// was emptied, to be built again, after a change of more rows than are followed one by one.
// The save that found out went through; the connection's searches of what was lost scan
// until a side file is attached again and built (which the callback must not do from within
// the call).
using Lost = std::function<void()>;

enum class Build
{
    WhereStale, // tables whose index is missing or out of step with the database
    FromScratch, // a new side file with every table
    Later // stale tables start empty; buildSearchIndexStep fills them, on any connection
};

} // namespace SearchIndex

// Attaches the search index to a connection. On a connection that writes, the index is first
// checked against the database: a side file kept in step with another state of the database
// file (a backup copied back, a change by another program) is made anew, and a table whose
// row count or highest record number differs is rebuilt (or, with Build::Later, emptied to
// be built later). It is then kept in step with every change this connection commits, right
// after the commit and apart from it (see SearchIndexChanges): a change of a row the index
// already holds changes the index, a row above the part built so far is left to the build.
// A read-only connection only attaches an index that is there. A side file that cannot be
// read is made anew. False when no index can be used: the connection is left without one and
// searches scan the table. The connection must stay where it is while the index is attached.
bool attachSearchIndex(Database& db, const SearchIndex::Progress& progress = {},
    SearchIndex::Build build = SearchIndex::Build::WhereStale, const SearchIndex::Lost& lost = {});

bool isSearchIndexAttached(const Database& db);

// Takes the index and its triggers off the connection.
void detachSearchIndex(Database& db);

// Takes the index off the connection and moves its side file out of the way, to be made
// anew: it could not be read or written.
void setSearchIndexAside(Database& db);

// How a search of a table on this connection runs: through the index when it is attached
// and holds every row of the table, along its list orders once they hold every row.
SearchIndexUse searchIndexUseFor(const Database& db, const TableInfo& table);

} // namespace quorvex
