// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/ShoppingLookup.h"

#include "core/db/Database.h"
#include "core/forms/LookupQueries.h"
#include "core/rtf/NoteText.h"
#include "core/text/Dates.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// One for each of shoppingLookupColumns() before the record number.
constexpr RecordListColumn Columns[]
    = {{"Item", 220}, {"Brand", 120}, {"Shop", 120}, {"Aisle", 45}, {"Price", 60}, {"Note", 256}};
// Positions in Columns, counted from 0; they have to move with it, or addPurchase would convert
// the wrong cells.
constexpr int PriceColumn = 4;
constexpr int NoteColumn = 5;
// An upper limit: ingredients past the 21st are not shown.
constexpr int IngredientRowsShown = 21;
constexpr int UpperListHeight = 405;

} // namespace

ShoppingLookup::ShoppingLookup(
    FormServices& services, QWidget* targetWindow, ShoppingPasteTarget& target)
    : LookupWindow(services, targetWindow, u"shoppinglist-tab.html"_s)
    , m_target(target)
{
    // The target is given without onlyWhileCurrent, so a purchase can be sent whenever the recipe
    // form is open, whichever table is current. withIngredients runs inside this call, so
    // m_ingredients and m_splitter are set when it returns.
    declare({.title = u"  Search the shopping list"_s,
        .list = {Columns, "Record", {}, u":/icons/rows/shopping.svg"_s},
        .search = {LookupBar::Captioned,
            {u"All fields"_s, u"Item name"_s, u"Brand name"_s, u"Bought from"_s}},
        .button = {.push = true},
        .target = {TableId::Recipes},
        .announced = true,
        .tips = {.list = u"This is the list of grocery items that you need to buy to make this "
                         "recipe.\n\nClick the send button or double left click on an item to "
                         "send it to the recipe shopping list form."_s,
            .button = u"Send the selected grocery item to the recipe shopping list."_s},
        .onSearch = [this] { SearchShoppingList(); },
        .onSend = [this] { return SendShoppingToRecipe(); },
        .listArea = [this](QTreeWidget* purchases) { return withIngredients(purchases); }});
    // The accessors return null until declare() has made the widgets, so the names are set after
    // it.
    list()->setObjectName(u"purchases"_s);
    actionButton()->setObjectName(u"sendButton"_s);
    searchField()->setObjectName(u"search"_s);
    fieldSelector()->setObjectName(u"searchField"_s);
}

QWidget* ShoppingLookup::withIngredients(QTreeWidget* purchases)
{
    // Made without a parent; the splitter takes ownership when the table is added below.
    m_ingredients = new QTableWidget(0, 2);
    m_ingredients->setObjectName(u"ingredients"_s);
    // No caption sits beside this pane: it is named for screen readers here.
    m_ingredients->setAccessibleName(u"Recipe ingredients"_s);
    m_ingredients->horizontalHeader()->hide();
    m_ingredients->verticalHeader()->hide();
    m_ingredients->setColumnWidth(0, 300);
    m_ingredients->horizontalHeader()->setStretchLastSection(true);
    m_ingredients->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(purchases);
    m_splitter->addWidget(m_ingredients);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setFixedSize(860, 640);
    // The lower pane gets what the upper one and the handle leave of the fixed 640: with a handle
    // of 5 that is 640 - 405 - 5 = 230.
    m_splitter->setSizes({UpperListHeight, 640 - UpperListHeight - m_splitter->handleWidth()});
    return m_splitter;
}

void ShoppingLookup::addPurchase(const Statement& answer)
{
    // The query has to return at least six columns, as the price and note are replaced by
    // position. The other cells, including the record number after the note, stay as they are.
    QStringList cells = answer.row();
    cells[PriceColumn] = shownPrice(cells[PriceColumn]);
    cells[NoteColumn] = notePlainLine(cells[NoteColumn]);
    addRow(cells);
}

bool ShoppingLookup::fillAll()
{
    return refill(shoppingLookupQuery(), OnFailure::Report,
        [this](const Statement& answer) { addPurchase(answer); });
}

void ShoppingLookup::SearchShoppingList()
{
    // Uses the same row conversion as fillAll, so a price or note looks the same before and after
    // a search. The cast needs the selector's entries in the order of ShoppingLookupField.
    refill(shoppingLookupQuery(searchField()->text(), ShoppingLookupField(chosenField())),
        OnFailure::Report, [this](const Statement& answer) { addPurchase(answer); });
}

bool ShoppingLookup::SendShoppingToRecipe()
{
    // The target gets the cells as displayed, with price and note already converted by
    // addPurchase. The order is that of Columns, and the record number in cell 6 is not passed on.
    return sendRow([this](const QTreeWidgetItem& row) {
        m_target.addShoppingItem(
            {row.text(0), row.text(1), row.text(2), row.text(3), row.text(4), row.text(5)});
    });
}

void ShoppingLookup::showIngredients()
{
    const std::vector<IngredientRow> rows = m_target.ingredientRows();
    // With 30 ingredients 21 rows are shown, with 5 all five, and with none the table is empty.
    const int shown = std::min(int(rows.size()), IngredientRowsShown);
    m_ingredients->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const auto cell = [this](const QString& text, int grey) {
            auto* item = new QTableWidgetItem(text);
            item->setBackground(
                themedBackground(QColor(grey, grey, grey), m_ingredients->palette()));
            return item;
        };
        // Setting an item replaces and deletes the one already in that cell, so the list can be
        // filled again without clearing it first.
        m_ingredients->setItem(r, 0, cell(rows[std::size_t(r)].first, 212));
        m_ingredients->setItem(r, 1, cell(rows[std::size_t(r)].second, 226));
    }
}

ShoppingLookup* OpenShoppingLookup(
    FormServices& services, QWidget* targetWindow, ShoppingPasteTarget& target)
{
    auto* lookup = new ShoppingLookup(services, targetWindow, target);
    // Both lists are filled before the window is shown, because opened() may return null and the
    // lookup must not be used after that. A failed fill does not stop the opening; refill has
    // reported it by then.
    lookup->fillAll();
    lookup->showIngredients();
    return LookupWindow::opened(lookup);
}

} // namespace quorvex
