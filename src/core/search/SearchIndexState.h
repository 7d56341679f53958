// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <limits>

namespace quorvex::SearchIndexState {

// The side file keeps one row per indexed table in search_state: the searched columns, and
// how far the index has been built. `built_to` is the highest record number up to which
// every row of the table is in the index; the rows above it are still to be read. A table
// whose index is complete has the largest record number there is, so that every row a
// change touches is indexed. `rows` and `highest` count and name the rows up to `built_to`:
// what the next start compares with the table to find an index out of step.
constexpr qint64 Complete = std::numeric_limits<qint64>::max();

inline QString completeMark()
{
    return QString::number(Complete);
}

} // namespace quorvex::SearchIndexState
