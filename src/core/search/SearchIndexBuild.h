// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvex {

class Database;

namespace SearchIndex {

enum class StepResult
{
    Indexed, // rows were added, or a part completed; more may follow
    Complete, // every table's index holds all its rows
    Busy, // another connection held the files, or the step was stopped: nothing changed
    Failed // the side file could not be written
};

struct Step
{
    StepResult result = StepResult::Failed;
    qint64 rows = 0; // rows added to a part of the index
};

} // namespace SearchIndex

// Opens a connection of its own that builds the index of a database file beside the
// connection that attached it with Build::Later. It reads the database and writes only the
// side file, and never waits for a lock: whoever holds one goes first. A side file that was
// replaced is deleted here, on the builder's thread.
bool openSearchIndexBuilder(Database& db, const QString& databaseFile);

// How a connection writes the attached side file: see SearchIndex.h.
bool configureSideFileWrites(Database& db);

// The rows still missing from the index, over all tables, once for their sort keys and once
// for their text.
qint64 searchIndexRowsToBuild(Database& db);

// Adds up to `rows` rows to the first part not complete (the sort keys of every table before
// any text: see SearchIndexState.h), in one transaction
// of both files, so that a change committed by another connection is either fully in what
// this step reads or waits for it.
SearchIndex::Step buildSearchIndexStep(Database& db, int rows);

} // namespace quorvex
