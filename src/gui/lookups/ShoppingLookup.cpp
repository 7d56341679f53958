#include "lookups/ShoppingLookup.h"

#include "db/Database.h"
#include "forms/LookupQueries.h"
#include "rtf/NoteText.h"
#include "text/Dates.h"
#include "widgets/ThemeColours.h"
#include "windows/FormServices.h"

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
constexpr int PriceColumn = 4;
constexpr int NoteColumn = 5;
constexpr int IngredientRowsShown = 21;
constexpr int UpperListHeight = 405;

} // namespace

ShoppingLookup::ShoppingLookup(
    FormServices& services, ShoppingPasteTarget& target, QWidget* targetWindow)
    : LookupWindow(services, targetWindow)
    , m_target(target)
{
    declare({.title = u"  Search the shopping list"_s,
        .helpTopic = u"shoppinglist-tab.html"_s,
        .columns = Columns,
        .recordTitle = "Record",
        .rowIcon = u":/icons/rows/shopping.svg"_s,
        .bar = LookupBar::Captioned,
        .searchFields = {u"All fields"_s, u"Item name"_s, u"Brand name"_s, u"Bought from"_s},
        .button = {.icon = u"go-jump"_s, .text = u"Send"_s, .push = true},
        .target = TableId::Recipes,
        .search = [this] { SearchShoppingList(); },
        .send = [this] { return SendShoppingToRecipe(); },
        .listArea = [this](QTreeWidget* purchases) { return withIngredients(purchases); },
        .tips = {.list = u"This is the list of grocery items that you need to buy to make this "
                         "recipe.\n\nClick the send button or double left click on an item to "
                         "send it to the recipe shopping list form."_s,
            .button = u"Send the selected grocery item to the recipe shopping list."_s,
            .search = u"Type in here what you are looking for and matches will be displayed "
                      "immediately"_s,
            .field = u"Select the search field that you want to look through in the postcode "
                     "list"_s}});
    list()->setObjectName(u"purchases"_s);
    actionButton()->setObjectName(u"sendButton"_s);
    searchField()->setObjectName(u"search"_s);
    fieldSelector()->setObjectName(u"searchField"_s);
}

QWidget* ShoppingLookup::withIngredients(QTreeWidget* purchases)
{
    m_ingredients = new QTableWidget(0, 2);
    m_ingredients->setObjectName(u"ingredients"_s);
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
    m_splitter->setSizes({UpperListHeight, 640 - UpperListHeight - m_splitter->handleWidth()});
    return m_splitter;
}

void ShoppingLookup::addPurchase(const Statement& answer)
{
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
    refill(shoppingLookupQuery(searchField()->text(), ShoppingLookupField(chosenField())),
        OnFailure::Report, [this](const Statement& answer) { addPurchase(answer); });
}

bool ShoppingLookup::SendShoppingToRecipe()
{
    const QTreeWidgetItem* row = chosenRow();
    if (row)
        m_target.addShoppingItem(
            {row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(5)});
    return row != nullptr;
}

void ShoppingLookup::showIngredients()
{
    const std::vector<IngredientRow> rows = m_target.ingredientRows();
    const int shown = std::min(int(rows.size()), IngredientRowsShown);
    m_ingredients->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const auto cell = [this](const QString& text, int grey) {
            auto* item = new QTableWidgetItem(text);
            item->setBackground(
                themedBackground(QColor(grey, grey, grey), m_ingredients->palette()));
            return item;
        };
        m_ingredients->setItem(r, 0, cell(rows[std::size_t(r)].first, 212));
        m_ingredients->setItem(r, 1, cell(rows[std::size_t(r)].second, 226));
    }
}

ShoppingLookup* OpenShoppingLookup(
    FormServices& services, ShoppingPasteTarget& target, QWidget* targetWindow)
{
    auto* lookup = new ShoppingLookup(services, target, targetWindow);
    services.status.SetStat(lookup->windowTitle(), StatusKind::Info);
    lookup->fillAll();
    lookup->showIngredients();
    return lookup->open() ? lookup : nullptr;
}

} // namespace quorvex
