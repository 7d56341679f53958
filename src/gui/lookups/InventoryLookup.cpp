#include "lookups/InventoryLookup.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "forms/FormLayout.h"
#include "forms/LookupQueries.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"
#include "widgets/RecordList.h"
#include "windows/FormServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int RecordColumn = 2;

} // namespace

InventoryLookup::InventoryLookup(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
    : AppWindow(services, WindowRole::Secondary, u"inventory-lookup.html"_s, owner)
    , m_target(target)
{
    setWindowTitle(TitlePrefix() + u"  Search the inventory list for a gadget"_s);
    build();

    connect(m_close, &QPushButton::clicked, this, &InventoryLookup::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, &InventoryLookup::SearchInventoryLookup);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { SelectInventoryPasteMode(); });
    connect(m_send, &QToolButton::clicked, this, [this] { SelectInventoryPasteMode(); });

    attachTip(m_list,
        u"Double left click on a displayed inventory item to automatically fill in the fields "
        "in the form that called it."_s);
    attachTip(m_send, u"Send the selected inventory item to the form that called it."_s);
    attachTip(m_search,
        u"Type in here what you are looking for and matches will be displayed immediately"_s);
    attachTip(
        m_choice, u"Select the search field that you want to look through in the postcode list"_s);
    attachTip(m_close, CommonTips::close());
}

void InventoryLookup::build()
{
    m_list = makeRecordList(this, {{"Item name", 260}, {"Bought from", 200}}, "Record");
    m_list->setMinimumSize(500, 300);

    m_send = fieldButton(u"go-jump"_s, u"Send"_s, this);
    m_search = new QLineEdit(this);
    m_choice = new QComboBox(this);
    m_choice->addItems({u"All fields"_s, u"Item name"_s, u"Bought from"_s});
    m_choice->setCurrentIndex(0);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_list, 1);
    layout->addLayout(searchBar(m_send, m_search, m_choice, m_close));
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void InventoryLookup::SearchInventoryLookup()
{
    m_list->clear();
    const auto field = InventorySearchField(std::max(0, m_choice->currentIndex()));
    const SqlCommand search = inventoryLookupQuery(m_search->text(), field);
    Statement query = services().context.db.prepare(search.sql, search.values);
    const QIcon icon(u":/icons/rows/inventory.png"_s);
    m_list->setUpdatesEnabled(false);
    while (query.next()) {
        auto* item = new QTreeWidgetItem(m_list, {query.text(0), query.text(1), query.text(2)});
        item->setIcon(0, icon);
    }
    m_list->setUpdatesEnabled(true);
    if (query.failed() || !query.isValid())
        services().status.SetStat(query.errorText(), StatusKind::Error);
}

bool InventoryLookup::SelectInventoryPasteMode()
{
    QTreeWidgetItem* row = m_list->currentItem();
    AppContext& context = services().context;
    if (!row || !row->isSelected() || context.currentTable != TableId::Gadgets
        || !context.form.recordFormOpen(TableId::Gadgets))
        return false;
    const RecordLoad item
        = loadRecord(context.db, tableInfo(TableId::Inventory), row->text(RecordColumn));
    if (!item.ok) {
        services().status.SetStat(item.error, StatusKind::Error);
        return false;
    }
    if (!item.found)
        return false;
    m_target.pasteInventory(item.values);
    return true;
}

InventoryLookup* OpenLinkInventoryDetails(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner)
{
    auto* lookup = new InventoryLookup(services, target, owner);
    services.status.SetStat(lookup->windowTitle(), StatusKind::Info);
    if (!lookup->showWindow())
        return nullptr;
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
