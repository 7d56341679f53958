// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/ListRow.h"

#include <QtGlobal>

namespace quorvex {

// Resets a row for reuse and cuts single cells out of its shared text by their end offsets.
void ListRow::clear()
{
    text.resize(0); // keeps the capacity for the next row
    cellEnd.fill(0);
    cellCount = 0;
    icons.fill(RowIcon::None);
    foreground.fill(QColor());
    background.fill(QColor());
    amount = 0;
}

QStringView ListRow::cell(int index) const
{
    if (index < 0 || index >= cellCount)
        return {};
    // A cell starts where the previous one ends: "ab", "" and "c" give ends 2, 2, 3, so cell 1 is
    // empty.
    const qsizetype start = index == 0 ? 0 : cellEnd[std::size_t(index - 1)];
    return QStringView(text).mid(start, cellEnd[std::size_t(index)] - start);
}

void ListRow::tooManyCells()
{
    qFatal("ListRow: a row builder wrote more than %d cells", MaxListCells);
}

} // namespace quorvex
