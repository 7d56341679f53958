// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecipeShoppingTab.h"

#include "core/recipes/RecipeCost.h"
#include "core/text/Money.h"
#include "gui/widgets/EditableGrid.h"
#include "gui/widgets/FormLayout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Builds the shopping list page and keeps its total and cost per serving in step with the grid.
// Items enter through setItems() or appendItem() and leave through items(), which reads the grid
// itself, so no second copy of the list has to be kept in step. Each change of rows or prices made
// here ends in GetShoppingTotal(), except clearItems(), which blanks the results. Delete is the
// one button connected here; the others are exposed through accessors.
constexpr int PriceColumn = 4;
constexpr int RecordColumn = 6; // hidden, always empty
// Six widths for the seven columns: the loop in the constructor stops before RecordColumn, which
// is hidden. Greys must keep the same length, as it is indexed by the same counter.
constexpr int Widths[] = {220, 120, 120, 45, 60, 256};
constexpr int Greys[] = {107, 119, 136, 153, 176, 203};

} // namespace

RecipeShoppingTab::RecipeShoppingTab(QWidget* parent)
    : QWidget(parent)
{
    m_list = new EditableGrid(
        {u"Item"_s, u"Brand"_s, u"Shop"_s, u"Aisle"_s, u"Price"_s, u"Note"_s, u"Record"_s}, this);
    m_list->setObjectName(u"shopping"_s);
    for (int c = 0; c < int(std::size(Widths)); ++c) {
        m_list->setColumnWidth(c, Widths[c]);
        m_list->setColumnBackground(c, QColor(Greys[c], Greys[c], Greys[c]));
    }
    m_list->setColumnHidden(RecordColumn, true);
    m_list->setRowIcon(QIcon(u":/icons/rows/shopping.svg"_s));
    m_list->setColumnFinisher(PriceColumn, [](const QString& text) { return shownPrice(text); });
    m_list->setMinimumSize(640, 360);
    // This covers edits made in a cell. Methods that add or remove rows call GetShoppingTotal()
    // themselves.
    connect(m_list, &EditableGrid::cellEdited, this, &RecipeShoppingTab::GetShoppingTotal);

    m_add = formButton(u"Add"_s, u"list-add"_s, this);
    m_add->setObjectName(u"addShoppingItem"_s);
    m_delete = formButton(u"Delete"_s, u"list-remove"_s, this);
    m_delete->setObjectName(u"deleteShoppingItem"_s);
    m_web = formButton(u"Web"_s, u"go-jump"_s, this);
    m_web->setObjectName(u"shoppingWebButton"_s);
    m_symbol = new QLabel(moneySymbol(), this);
    m_total = new QLineEdit(this);
    m_total->setObjectName(u"shoppingTotal"_s);
    m_total->setReadOnly(true);
    m_total->setFixedWidth(110);
    m_total->setAlignment(Qt::AlignRight);
    connect(m_delete, &QPushButton::clicked, this, &RecipeShoppingTab::DeleteShoppingListItem);
    m_refresh = formButton(u"Latest prices"_s, u"edit-undo"_s, this);
    m_refresh->setObjectName(u"refreshPrices"_s);
    m_details = new QLabel(this);
    m_details->setObjectName(u"costDetails"_s);
    m_details->setAccessibleName(u"Cost details"_s);
    m_details->setWordWrap(true);
    m_details->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_perServing = new QLabel(this);
    m_perServing->setObjectName(u"perServing"_s);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_add);
    bar->addWidget(m_delete);
    bar->addWidget(m_web);
    bar->addWidget(m_refresh);
    bar->addStretch(1);
    bar->addWidget(new QLabel(u"Estimated total cost of required groceries"_s, this));
    bar->addWidget(m_symbol);
    bar->addWidget(m_total);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list, 1);
    layout->addLayout(bar);
    auto* costRow = new QHBoxLayout;
    costRow->addWidget(m_details, 1);
    costRow->addWidget(m_perServing, 0, Qt::AlignTop);
    layout->addLayout(costRow);
}

std::vector<ShoppingItem> RecipeShoppingTab::items() const
{
    std::vector<ShoppingItem> items;
    // Cells 0 to 5 follow the field order of ShoppingItem, so moving a column means changing this
    // line too. The hidden seventh cell is not read.
    for (const QStringList& cells : m_list->rowTexts())
        items.push_back({cells[0], cells[1], cells[2], cells[3], cells[4], cells[5]});
    return items;
}

void RecipeShoppingTab::setItems(const std::vector<ShoppingItem>& items)
{
    m_list->setRowCount(0);
    // The loop copies each item so that its price can be reformatted without touching the caller's
    // list.
    for (ShoppingItem item : items) {
        item.price = shownPrice(item.price);
        m_list->appendRow(item.fields());
    }
    GetShoppingTotal();
}

void RecipeShoppingTab::clearItems()
{
    m_list->setRowCount(0);
    m_total->clear();
    m_details->clear();
    m_perServing->clear();
}

void RecipeShoppingTab::appendItem(const ShoppingItem& item)
{
    // The price goes in as given, whereas setItems() passes it through shownPrice() first.
    m_list->appendRow(item.fields());
    GetShoppingTotal();
}

void RecipeShoppingTab::DeleteShoppingListItem()
{
    m_list->removeSelectedRow();
    GetShoppingTotal();
}

// The sum is kept in whole cents, and the division per serving adds half the divisor first to
// round to the nearest cent: 1050 cents for 4 servings gives (1050 + 2) / 4 = 263, shown as 2.63.
// Without a source of servings, a whole number above zero or any row, the cost per serving is
// blank.
void RecipeShoppingTab::GetShoppingTotal()
{
    const qint64 cents = shoppingTotalCents(m_list->columnTexts(PriceColumn));
    m_total->setText(formatMoneyNumber(double(cents) / 100.0));
    bool ok = false;
    const int servings = m_serves ? m_serves().trimmed().toInt(&ok) : 0;
    if (ok && servings > 0 && m_list->rowCount() > 0)
        m_perServing->setText(
            u"Per serving: "_s + formatMoney(double((cents + servings / 2) / servings) / 100.0));
    else
        m_perServing->clear();
}

// Cost lines are matched to rows by position, so the cost must come from the list in its present
// order. If the two differ in length, the surplus rows or lines are left alone.
void RecipeShoppingTab::showCost(const RecipeCost& cost)
{
    const int rows = std::min(m_list->rowCount(), int(cost.lines.size()));
    for (int r = 0; r < rows; ++r) {
        const RecipeCost::Line& line = cost.lines[std::size_t(r)];
        QTableWidgetItem* price = m_list->item(r, PriceColumn);
        if (!price)
            continue;
        price->setText(line.price);
        price->setForeground(line.purchase ? palette().text() : QBrush(Qt::red));
        price->setToolTip(line.purchase
                ? u"Bought at %1 on %2"_s.arg(line.purchase->shop, line.purchase->boughtOn)
                : u"No purchase of this item and brand in the shopping history"_s);
    }
    m_details->setText(cost.describe().join(u'\n'));
    // Must follow the loop, as the total is summed from the prices just written to the cells.
    GetShoppingTotal();
}

} // namespace quorvex
