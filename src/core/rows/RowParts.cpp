// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RowParts.h"

#include "core/rows/RowBuilders.h"

#include <array>
#include <mutex>

namespace quorvex::rowparts {

namespace {

// Finds the declared index of a column by name, keeping for each table the distinct names asked
// for, and sets the standard text colours of a list row. column adds to the shared lookups and
// columnsLookedUp copies from them, both under the mutex, so builders may run on several threads.
std::mutex lookupsMutex;
std::array<QStringList, TableCount> lookups;

} // namespace

int column(TableId table, const char* name)
{
    const QString column = QString::fromLatin1(name);
    {
        const std::lock_guard lock(lookupsMutex);
        QStringList& names = lookups[std::size_t(table)];
        // A repeated name is not stored again, so the list keeps the order of first lookups.
        if (!names.contains(column))
            names << column;
    }
    return tableInfo(table).columnIndex(column);
}

QStringList columnsLookedUp(TableId table)
{
    const std::lock_guard lock(lookupsMutex);
    return lookups[std::size_t(table)];
}

void applyListColours(ListRow& row)
{
    // With cellCount 4 the loop colours cells 0, 1 and 2 as First, Second and Other; with 0 or 1
    // it does not run.
    const int visible = row.cellCount - 1; // the record cell is hidden
    for (int c = 0; c < visible; ++c)
        row.foreground[std::size_t(c)] = c == 0 ? ListColours::First
            : c == 1                            ? ListColours::Second
                                                : ListColours::Other;
}

} // namespace quorvex::rowparts
