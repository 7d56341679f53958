// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/LookupQueries.h"

#include "core/text/ListCollation.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Builds the SELECT commands for batteries, lending, inventory, documents and shopping: SQL text
// together with the values for its placeholders. Search text goes only into the values, one for
// each question mark and in the same order, while the SQL itself is put together from fixed names.
// The column functions supply the SELECT lists of the battery and shopping queries, so the
// position of a name in such a list is also its column index in the result.
const QStringList& batteryLookupColumns()
{
    static const QStringList columns{u"brand"_s, u"size"_s, u"type"_s, u"voltage"_s,
        u"rechargeable"_s, u"lifetime"_s, u"note"_s, u"record"_s};
    return columns;
}

SqlCommand batteryLookupQuery()
{
    return {u"SELECT %1 FROM batteries"_s.arg(batteryLookupColumns().join(u',')), {}};
}

// Finds batteries with the text in at least one of nine columns. The loop adds a condition and its
// value together, which keeps placeholders and values equal in number. The columns manufacturer
// and manuweb are searched but not returned.
SqlCommand batteryLookupQuery(const QString& text)
{
    static const QStringList searched{u"size"_s, u"type"_s, u"brand"_s, u"voltage"_s,
        u"manufacturer"_s, u"manuweb"_s, u"rechargeable"_s, u"lifetime"_s, u"note"_s};
    SqlCommand command;
    QStringList conditions;
    for (const QString& column : searched) {
        conditions << column + u" LIKE '%' || ? || '%'"_s;
        command.values << text;
    }
    command.sql = u"SELECT %1 FROM batteries WHERE %2 ORDER BY %3, record"_s.arg(
        batteryLookupColumns().join(u','), conditions.join(u" OR "_s), collated(u"brand"_s));
    return command;
}

// Compares the whole name with "=", unlike the searches, which accept the text anywhere in a
// column.
SqlCommand loanHistoryQuery(const QString& itemName)
{
    return {u"SELECT borrower,duedate,note FROM lending WHERE itemname=?"_s, {itemName}};
}

SqlCommand inventoryLookupQuery(const QString& text, InventorySearchField field)
{
    const QString select = u"SELECT itemname,supplier,record FROM inventory WHERE "_s;
    const QString like = u" LIKE '%' || ? || '%'"_s;
    const QString order = u" ORDER BY "_s + collated(u"itemname"_s) + u", record"_s;
    switch (field) {
    case InventorySearchField::ItemName:
        return {select + u"itemname"_s + like + order, {text}};
    case InventorySearchField::Supplier:
        return {select + u"supplier"_s + like + order, {text}};
    // Leaves the switch for the return below it, which binds the text twice because its condition
    // has two placeholders.
    case InventorySearchField::All:
        break;
    }
    // The OR stands without brackets because it is the whole condition; a further AND would bind
    // only to the supplier part.
    return {select + u"itemname"_s + like + u" OR supplier"_s + like + order, {text, text}};
}

SqlCommand documentLookupQuery(const QString& text)
{
    return {u"SELECT title,filename,directory,record FROM documents WHERE title LIKE '%' || ? || "
            u"'%'"_s,
        {text}};
}

SqlCommand documentByRecordQuery(const QString& record)
{
    return {u"SELECT title,filename,directory,record FROM documents WHERE record=?"_s, {record}};
}

const QStringList& shoppingHistoryColumns()
{
    static const QStringList columns{u"quantity"_s, u"aisle"_s, u"boughtfrom"_s, u"discount"_s,
        u"price"_s, u"total"_s, u"boughton"_s};
    return columns;
}

SqlCommand shoppingHistoryQuery(const QString& item)
{
    // Sorts by pieces of the stored text: 24.12.2023 gives the keys 2023, 12 and 24, so the year
    // counts first. Sorting the text as it stands would compare the leading 24 first. The record
    // settles ties.
    return {u"SELECT %1 FROM shopping WHERE item=? ORDER BY substr(boughton,7,4),"
            "substr(boughton,4,2),substr(boughton,1,2),record"_s.arg(
                shoppingHistoryColumns().join(u',')),
        {item}};
}

const QStringList& shoppingLookupColumns()
{
    static const QStringList columns{
        u"item"_s, u"brand"_s, u"boughtfrom"_s, u"aisle"_s, u"price"_s, u"note"_s, u"record"_s};
    return columns;
}

SqlCommand shoppingLookupQuery()
{
    return {u"SELECT %1 FROM shopping ORDER BY %2, record"_s.arg(
                shoppingLookupColumns().join(u','), collated(u"item"_s)),
        {}};
}

SqlCommand shoppingLookupQuery(const QString& text, ShoppingLookupField field)
{
    const QString columns = shoppingLookupColumns().join(u',');
    const QString like = u" LIKE '%' || ? || '%'"_s;
    if (field == ShoppingLookupField::AllFields)
        return {
            // The marker %2 occurs three times and arg() fills in each, so the text is bound three
            // times. A single arg() call replaces all markers in one pass.
            u"SELECT %1 FROM shopping WHERE item%2 OR brand%2 OR boughtfrom%2 ORDER BY %3, record"_s
                .arg(columns, like, collated(u"item"_s)),
            {text, text, text}};
    // Any field other than ItemName and BrandName ends up at boughtfrom; AllFields has already
    // returned above.
    const QString column = field == ShoppingLookupField::ItemName ? u"item"_s
        : field == ShoppingLookupField::BrandName                 ? u"brand"_s
                                                                  : u"boughtfrom"_s;
    return {u"SELECT %1 FROM shopping WHERE %2%3 ORDER BY %4, %5, record"_s.arg(
                columns, column, like, collated(u"item"_s), collated(u"brand"_s)),
        {text}};
}

} // namespace quorvex
