// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <limits>

namespace quorvex::SearchIndexState {

// The side file keeps one row per indexed table in search_state: the searched columns, and
// how far the index has been built. `sorted_to` is the highest record number up to which
// every row of the table has its sort keys, `built_to` the one up to which its text is in
// the text index (never above `sorted_to`: the sort keys are built first); the rows above
// are still to be read. A part that is complete has the largest record number there is, so
// that every row a change touches reaches it. `rows` and `highest` count and name the rows
// up to `sorted_to`: what the next start compares with the table to find an index out of
// step.
constexpr qint64 Complete = std::numeric_limits<qint64>::max();

inline QString completeMark()
{
    return QString::number(Complete);
}

} // namespace quorvex::SearchIndexState
