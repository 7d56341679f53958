#include "lookups/BatteryLookup.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "forms/FormLayout.h"
#include "forms/LookupQueries.h"
#include "rtf/NoteText.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"
#include "widgets/RecordList.h"
#include "windows/FormServices.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The titles and widths of the lookup's columns, one for each of batteryLookupColumns()
// before the record number.
constexpr RecordListColumn Columns[] = {{"Manufacturer", 110}, {"Size", 60}, {"Type", 90},
    {"Volts", 50}, {"R", 40}, {"Lifetime", 70}, {"Note", 220}};
constexpr int HiddenRecordColumn = int(std::size(Columns));

} // namespace

BatteryLookup::BatteryLookup(FormServices& services, BatteryPasteTarget& target, QWidget* owner)
    : AppWindow(services, WindowRole::Secondary, u"battery-lookup.html"_s, owner)
    , m_target(target)
{
    setWindowTitle(TitlePrefix() + u"  Lookup battery details and paste them automatically"_s);
    build();

    connect(m_close, &QPushButton::clicked, this, &BatteryLookup::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, &BatteryLookup::SearchBatteryLookup);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { SelectBatteryPasteMode(); });

    attachTip(m_list, u"Send the chosen battery details to the calling form."_s);
    attachTip(m_send, u"Send the found battery details to the open inventory record."_s);
    attachTip(m_search, u"Type the text you are searching for in here."_s);
    attachTip(m_close, CommonTips::close());
}

void BatteryLookup::build()
{
    m_list = makeRecordList(this, Columns, "record");
    m_list->setMinimumSize(660, 300);

    auto* caption = new QLabel(
        u" Type any battery details in here and they will be displayed as you type..."_s, this);
    m_search = new QLineEdit(this);
    caption->setBuddy(m_search);

    // The button at the left has nothing to send yet; it stays for its place in the bar.
    m_send = fieldButton(u"go-jump"_s, u"Send"_s, this);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_send);
    bar->addStretch(1);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_list, 1);
    layout->addWidget(caption);
    layout->addWidget(m_search);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BatteryLookup::addRows(Statement& query)
{
    const QIcon icon(u":/icons/rows/battery.png"_s);
    const int note = HiddenRecordColumn - 1;
    m_list->setUpdatesEnabled(false);
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i <= HiddenRecordColumn; ++i)
            cells << (i == note ? notePlainLine(query.text(i)) : query.text(i));
        auto* item = new QTreeWidgetItem(m_list, cells);
        item->setIcon(0, icon);
    }
    m_list->setUpdatesEnabled(true);
}

bool BatteryLookup::fillAll()
{
    m_list->clear();
    const SqlCommand all = batteryLookupQuery();
    Statement query = services().context.db.prepare(all.sql, all.values);
    addRows(query);
    if (query.failed() || !query.isValid()) {
        services().status.SetStat(query.errorText(), StatusKind::Error);
        return false;
    }
    services().status.SetStat(
        TitlePrefix() + u" Edit the current battery details"_s, StatusKind::Info);
    return true;
}

void BatteryLookup::SearchBatteryLookup()
{
    m_list->clear();
    const SqlCommand search = batteryLookupQuery(m_search->text());
    Statement query = services().context.db.prepare(search.sql, search.values);
    addRows(query);
    if (query.failed())
        m_list->clear();
}

bool BatteryLookup::SelectBatteryPasteMode()
{
    QTreeWidgetItem* item = m_list->currentItem();
    AppContext& context = services().context;
    if (!item || !item->isSelected() || context.currentTable != TableId::Gadgets
        || !context.form.recordFormOpen(TableId::Gadgets))
        return false;
    const RecordLoad battery
        = loadRecord(context.db, tableInfo(TableId::Batteries), item->text(HiddenRecordColumn));
    if (!battery.ok) {
        services().status.SetStat(battery.error, StatusKind::Error);
        return false;
    }
    if (!battery.found)
        return false;
    m_target.pasteBattery(battery.values);
    return true;
}

BatteryLookup* OpenLookupBatteryDetails(
    FormServices& services, BatteryPasteTarget& target, QWidget* owner)
{
    auto* lookup = new BatteryLookup(services, target, owner);
    lookup->fillAll();
    if (!lookup->showWindow())
        return nullptr;
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
