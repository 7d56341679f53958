// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/search/ListOrder.h"

#include <QString>

namespace quorvex {

// What the search bar holds: the search-field position (0 = "All fields"), the operator's
// text and the search text as typed; and the order the list's header asks for.
struct SearchRequest
{
    int field = 0;
    QString op;
    QString text;
    ListOrder order{};
};

} // namespace quorvex
