// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/RecordExtras.h"

#include "core/db/Database.h"
#include "core/forms/DocLinks.h"
#include "core/forms/LookupQueries.h"
#include "core/recipes/RecipeText.h"

#include <QFileInfo>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Adds to a printed record the lists that its table keeps packed into single text columns.
// addRecordExtras chooses by table: a recipe's lists are decoded from the record's own columns,
// while an inventory item's links are looked up in the database one by one. Other tables are left
// as they are. linkedDocumentLines needs only the link text, so it also serves callers that have
// no full record.
QString column(TableId table, const QStringList& record, const QString& name)
{
    // value() gives an empty text for an index past the end, so a record that is too short reads
    // as having empty columns.
    return record.value(tableInfo(table).columnIndex(name));
}

void addRecipeLists(const QStringList& record, PrintedRecord& printed)
{
    const QStringList categories
        = decodeCategories(column(TableId::Recipes, record, u"ecategory"_s));
    if (!categories.isEmpty()) {
        // With the recipe's own category, on the first page of the form.
        auto page = std::ranges::find_if(printed.sections,
            [](const PrintedSection& section) { return !section.heading.isEmpty(); });
        // With no headed section to join, the categories get a section of their own without a
        // heading.
        if (page == printed.sections.end())
            page = printed.sections.insert(page, PrintedSection{});
        page->fields.push_back({u"Other categories"_s, categories.join(u", "_s)});
    }
    // A row is left out only when both cells are blank; one filled cell is enough to print it.
    PrintedSection ingredients{u"Ingredients"_s, {}};
    for (const IngredientRow& row :
        decodeIngredients(column(TableId::Recipes, record, u"ingredients"_s)))
        if (!row.first.trimmed().isEmpty() || !row.second.trimmed().isEmpty())
            ingredients.fields.push_back({row.first, row.second});
    if (!ingredients.fields.empty())
        printed.sections.push_back(std::move(ingredients));
    PrintedSection shopping{u"Shopping list"_s, {}};
    for (const ShoppingItem& item :
        decodeShoppingList(column(TableId::Recipes, record, u"shopping"_s))) {
        QStringList details{item.brand, item.shop, item.aisle, shownPrice(item.price), item.note};
        // Blank details go before the join so that no stray commas appear: an item with only a
        // shop and a note prints as "shop, note".
        details.removeIf([](const QString& detail) { return detail.trimmed().isEmpty(); });
        shopping.fields.push_back({item.item, details.join(u", "_s)});
    }
    if (!shopping.fields.empty())
        printed.sections.push_back(std::move(shopping));
}

} // namespace

QStringList linkedDocumentLines(Database& db, const QString& doclink)
{
    QStringList lines;
    for (const QString& record : splitDocLink(doclink)) {
        // An empty link is passed over, so it does not show up as a document that was not found.
        if (record.isEmpty())
            continue;
        const SqlCommand find = documentByRecordQuery(record);
        Statement document = db.prepare(find.sql, find.values);
        if (!document.next()) {
            lines << u"Document %1 (not found)"_s.arg(record);
            continue;
        }
        const QString path = documentFilePath(document.text(2), document.text(1));
        // A document with a blank name is listed by column 1, the text that also goes into its
        // path.
        const QString name
            = document.text(0).trimmed().isEmpty() ? document.text(1) : document.text(0);
        // isFile() is false for a folder too, so a path that leads to one is marked as missing.
        lines << (QFileInfo(path).isFile() ? u"%1 \u2014 %2"_s.arg(name, path)
                                           : u"%1 \u2014 %2 (file missing)"_s.arg(name, path));
    }
    return lines;
}

void addRecordExtras(Database& db, TableId table, const QStringList& record, PrintedRecord& printed)
{
    if (table == TableId::Recipes) {
        addRecipeLists(record, printed);
    } else if (table == TableId::Inventory) {
        const QStringList documents
            = linkedDocumentLines(db, column(TableId::Inventory, record, u"doclink"_s));
        // Without documents the heading stays unset as well, so no heading is printed over an
        // empty list.
        if (!documents.isEmpty()) {
            printed.listHeading = u"Linked documents"_s;
            printed.listLines = documents;
        }
    }
}

} // namespace quorvex
