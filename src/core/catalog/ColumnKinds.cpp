// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/catalog/ColumnKinds.h"

#include <array>
#include <initializer_list>

namespace quorvex {

namespace {

// Tells whether a table's column holds a number, an amount of money, a date or plain text, by
// looking its name up in fixed lists. columnKind picks the lists by the table's TableId and tries
// numbers, money and dates in that order. A column found in none of them is text, so a misspelt
// name here raises no error.
struct KindedColumns
{
    std::initializer_list<const char*> numbers;
    std::initializer_list<const char*> money;
    std::initializer_list<const char*> dates;
};

// By TableId; every column not named here is a text.
const std::array<KindedColumns, TableCount>& kindedColumns()
{
    // An initializer_list does not own its elements; initializing the static array in place keeps
    // them alive for the whole run.
    static const std::array<KindedColumns, TableCount> tables{{
        {{}, {}, {"birthday"}}, // addresses
        {{"voltage"}, {}, {}}, // batteries
        {{"nopages"}, {}, {"published"}}, // books
        {{}, {}, {"added", "lastrun", "created", "accessed", "modified"}}, // documents
        {{"quantity"}, {"price"}, {"purchased", "installed"}}, // gadgets
        {{}, {"cost", "resale", "delivery", "tax"}, {"boughton"}}, // inventory
        {{}, {}, {"duedate", "borrowedon", "returnedon"}}, // lending
        {{"serves"}, {}, {"addedon"}}, // recipes
        {{"quantity", "weight"}, {"price", "discount", "total"}, {"boughton"}}, // shopping
    }};
    return tables;
}

bool names(std::initializer_list<const char*> list, const QString& column)
{
    // The comparison is exact: "Price" does not match "price".
    for (const char* name : list)
        if (column == QLatin1StringView(name))
            return true;
    return false;
}

} // namespace

ColumnKind columnKind(TableId table, const QString& column)
{
    const KindedColumns& kinded = kindedColumns()[std::size_t(table)];
    if (names(kinded.numbers, column))
        return ColumnKind::Number;
    if (names(kinded.money, column))
        return ColumnKind::Money;
    if (names(kinded.dates, column))
        return ColumnKind::Date;
    return ColumnKind::Text;
}

} // namespace quorvex
