// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"

#include <QString>
#include <QStringList>

namespace quorvex {

// The queries of the lookups and history lists the forms show. They never write, and read
// columns by name, so a table kept in another column order still shows the right values.

// The battery lookup's columns, in list order, then `record`.
const QStringList& batteryLookupColumns();
// Every battery in the database's order, or (with a search text) the batteries holding the
// text in any searched column, ordered by brand.
SqlCommand batteryLookupQuery();
SqlCommand batteryLookupQuery(const QString& text);

// The loans of an item by its name: borrower, due date and note.
SqlCommand loanHistoryQuery(const QString& itemName);

// The field the inventory lookup searches.
enum class InventorySearchField
{
    All, // item name or supplier
    ItemName,
    Supplier,
};
// The inventory items holding the text in the chosen field: item name, supplier and record,
// ordered by item name.
SqlCommand inventoryLookupQuery(const QString& text, InventorySearchField field);

// The documents whose title holds the text, in the database's order: title, filename,
// directory and record.
SqlCommand documentLookupQuery(const QString& text);
// One document by its record number, with the same columns.
SqlCommand documentByRecordQuery(const QString& record);

// The columns of the shopping form's item history, in list order.
const QStringList& shoppingHistoryColumns();
// Every purchase of an item by its exact name, in the order bought: by the year, month and
// day of `boughton` ("dd/mm/yyyy"), then as stored.
SqlCommand shoppingHistoryQuery(const QString& item);

// The shopping-list lookup's columns, in list order, then `record`.
const QStringList& shoppingLookupColumns();
// The fields the shopping-list lookup searches, in selector order.
enum class ShoppingLookupField
{
    AllFields, // item, brand and boughtfrom
    ItemName,
    BrandName,
    BoughtFrom,
};
// Every purchase ordered by item, or (with a search text) those holding the text in the
// chosen field: by item for all fields, by item and brand for one.
SqlCommand shoppingLookupQuery();
SqlCommand shoppingLookupQuery(const QString& text, ShoppingLookupField field);

} // namespace quorvex
