#include "lookups/ShoppingLookup.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "forms/FormLayout.h"
#include "forms/LookupQueries.h"
#include "lookups/ShoppingPasteTarget.h"
#include "rtf/NoteText.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"
#include "widgets/RecordList.h"
#include "windows/FormServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// One for each of shoppingLookupColumns() before the record number.
constexpr RecordListColumn Columns[]
    = {{"Item", 220}, {"Brand", 120}, {"Shop", 120}, {"Aisle", 45}, {"Price", 60}, {"Note", 256}};
constexpr int PriceColumn = 4;
constexpr int NoteColumn = 5;
constexpr int RecordColumn = int(std::size(Columns));
constexpr int IngredientRowsShown = 21;
constexpr int UpperListHeight = 405;

} // namespace

ShoppingLookup::ShoppingLookup(
    FormServices& services, ShoppingPasteTarget& target, QWidget* targetWindow)
    : AppWindow(services, WindowRole::Secondary, u"shoppinglist-tab.html"_s, targetWindow)
    , m_target(target)
    , m_targetWindow(targetWindow)
{
    setWindowTitle(TitlePrefix() + u"  Search the shopping list"_s);
    build();

    connect(m_search, &QLineEdit::textChanged, this, &ShoppingLookup::SearchShoppingList);
    connect(m_send, &QPushButton::clicked, this, [this] { SendShoppingToRecipe(); });
    connect(m_purchases, &QTreeWidget::itemDoubleClicked, this, [this] { SendShoppingToRecipe(); });
    connect(m_close, &QPushButton::clicked, this, &ShoppingLookup::closeWindow);

    attachTip(m_purchases,
        u"This is the list of grocery items that you need to buy to make this recipe.\n\n"
        "Click the send button or double left click on an item to send it to the recipe "
        "shopping list form."_s);
    attachTip(m_send, u"Send the selected grocery item to the recipe shopping list."_s);
    attachTip(m_search,
        u"Type in here what you are looking for and matches will be displayed immediately"_s);
    attachTip(
        m_field, u"Select the search field that you want to look through in the postcode list"_s);
    attachTip(m_close, CommonTips::close());
}

void ShoppingLookup::build()
{
    m_purchases = makeRecordList(nullptr, Columns, "Record");
    m_purchases->setObjectName(u"purchases"_s);

    m_ingredients = new QTableWidget(0, 2);
    m_ingredients->setObjectName(u"ingredients"_s);
    m_ingredients->horizontalHeader()->hide();
    m_ingredients->verticalHeader()->hide();
    m_ingredients->setColumnWidth(0, 300);
    m_ingredients->horizontalHeader()->setStretchLastSection(true);
    m_ingredients->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_splitter = new QSplitter(Qt::Vertical, this);
    m_splitter->addWidget(m_purchases);
    m_splitter->addWidget(m_ingredients);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setFixedSize(860, 640);
    m_splitter->setSizes({UpperListHeight, 640 - UpperListHeight - m_splitter->handleWidth()});

    m_send = formButton(u"Send"_s, u"go-jump"_s, this);
    m_send->setObjectName(u"sendButton"_s);
    m_search = new QLineEdit(this);
    m_search->setObjectName(u"search"_s);
    m_field = new QComboBox(this);
    m_field->setObjectName(u"searchField"_s);
    m_field->addItems({u"All fields"_s, u"Item name"_s, u"Brand name"_s, u"Bought from"_s});
    m_field->setCurrentIndex(0);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_splitter, 1);
    layout->addLayout(searchBar(m_send, m_search, m_field, m_close));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool ShoppingLookup::addRows(Statement& query)
{
    const QIcon icon(u":/icons/rows/shopping.png"_s);
    m_purchases->setUpdatesEnabled(false);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i <= RecordColumn; ++i)
            cells << query.text(i);
        cells[PriceColumn] = shownPrice(cells[PriceColumn]);
        cells[NoteColumn] = notePlainLine(cells[NoteColumn]);
        auto* item = new QTreeWidgetItem(m_purchases, cells);
        item->setIcon(0, icon);
    }
    m_purchases->setUpdatesEnabled(true);
    if (query.failed() || !query.isValid()) {
        services().status.SetStat(query.errorText(), StatusKind::Error);
        return false;
    }
    return true;
}

bool ShoppingLookup::fillAll()
{
    m_purchases->clear();
    const SqlCommand all = shoppingLookupQuery();
    Statement query = services().context.db.prepare(all.sql, all.values);
    return addRows(query);
}

void ShoppingLookup::SearchShoppingList()
{
    m_purchases->clear();
    const SqlCommand search = shoppingLookupQuery(
        m_search->text(), ShoppingLookupField(std::max(0, m_field->currentIndex())));
    Statement query = services().context.db.prepare(search.sql, search.values);
    addRows(query);
}

bool ShoppingLookup::SendShoppingToRecipe()
{
    QTreeWidgetItem* item = m_purchases->currentItem();
    if (!item || !item->isSelected() || !m_targetWindow
        || !services().context.form.recordFormOpen(TableId::Recipes))
        return false;
    m_target.addShoppingItem(
        {item->text(0), item->text(1), item->text(2), item->text(3), item->text(4), item->text(5)});
    return true;
}

void ShoppingLookup::showIngredients()
{
    const std::vector<IngredientRow> rows = m_target.ingredientRows();
    const int shown = std::min(int(rows.size()), IngredientRowsShown);
    m_ingredients->setRowCount(shown);
    for (int r = 0; r < shown; ++r) {
        const auto cell = [](const QString& text, int grey) {
            auto* item = new QTableWidgetItem(text);
            item->setBackground(QColor(grey, grey, grey));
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
    if (!lookup->showWindow())
        return nullptr;
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
