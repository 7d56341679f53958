// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

// The order of the master list: by one of its columns, or the table's own sort column when
// listColumn is -1.
struct ListOrder
{
    int listColumn = -1;
    bool descending = false;

    bool isTableDefault() const { return listColumn < 0; }
    friend bool operator==(const ListOrder&, const ListOrder&) = default;
};

} // namespace quorvex
