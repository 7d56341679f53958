#include "lookups/BatteryLookup.h"

#include "db/Database.h"
#include "forms/FormControls.h"
#include "forms/FormLayout.h"
#include "shell/MainWindow.h"
#include "shell/StatusBar.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

namespace {

// The battery columns the lookup shows, by declared position, and their titles.
struct LookupColumn
{
    const char* title;
    int column; // size 0, type 1, brand 2, voltage 3, rechargeable 6, lifetime 7, note 9
    int width;
};
constexpr LookupColumn Columns[] = {{"Manufacturer", 2, 110}, {"Size", 0, 60}, {"Type", 1, 90},
    {"Volts", 3, 50}, {"R", 6, 40}, {"Lifetime", 7, 70}, {"Note", 9, 220}};
constexpr int RecordColumn = 11;
constexpr int HiddenRecordColumn = 7;

const QStringList& searchedColumns()
{
    static const QStringList columns{QStringLiteral("size"), QStringLiteral("type"),
        QStringLiteral("brand"), QStringLiteral("voltage"), QStringLiteral("manufacturer"),
        QStringLiteral("manuweb"), QStringLiteral("rechargeable"), QStringLiteral("lifetime"),
        QStringLiteral("note")};
    return columns;
}

bool gadgetFormOpen(const AppContext& context)
{
    return context.currentTable == TableId::Gadgets && context.form.formOpen
        && (context.form.formMode == QLatin1String("Add Gadget")
            || context.form.formMode == QLatin1String("Edit Gadget"));
}

} // namespace

BatteryLookup::BatteryLookup(MainWindow& main, PasteTarget pasteTarget)
    : QWidget(nullptr, fixedWindowFlags())
    , m_main(main)
    , m_pasteTarget(std::move(pasteTarget))
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(
        TitlePrefix() + QStringLiteral("  Lookup battery details and paste them automatically"));
    build();

    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &BatteryLookup::closeLookup);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] {
        if (HelpViewer* viewer = m_main.platform().help)
            viewer->showTopic(this, QStringLiteral("battery-lookup.html"));
    });
    connect(m_close, &QPushButton::clicked, this, &BatteryLookup::closeLookup);
    connect(m_search, &QLineEdit::textChanged, this, &BatteryLookup::SearchBatteryLookup);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { SelectBatteryPasteMode(); });

    if (m_main.context().prefs.toolTipsOn == 1) {
        BalloonTips& tips = m_main.tips();
        tips.MyBalloonToolTips(
            this, m_list, QStringLiteral("Send the chosen battery details to the calling form."));
        tips.MyBalloonToolTips(this, m_send,
            QStringLiteral("Send the found battery details to the open inventory record."));
        tips.MyBalloonToolTips(
            this, m_search, QStringLiteral("Type the text you are searching for in here."));
        tips.MyBalloonToolTips(this, m_close, CommonTips::close());
    }
}

void BatteryLookup::build()
{
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList titles;
    for (const LookupColumn& column : Columns)
        titles << QString::fromLatin1(column.title);
    titles << QStringLiteral("record");
    m_list->setHeaderLabels(titles);
    for (int i = 0; i < int(std::size(Columns)); ++i)
        m_list->setColumnWidth(i, Columns[i].width);
    m_list->setColumnHidden(HiddenRecordColumn, true);
    m_list->setMinimumSize(660, 300);

    auto* caption = new QLabel(
        QStringLiteral(
            " Type any battery details in here and they will be displayed as you type..."),
        this);
    m_search = new QLineEdit(this);
    caption->setBuddy(m_search);

    // The button at the left has nothing to send yet; it stays for its place in the bar.
    m_send = fieldButton(QStringLiteral("go-jump"), QStringLiteral("Send"), this);
    m_close = formButton(QStringLiteral("Close"), QStringLiteral("system-log-out"), this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_send);
    bar->addStretch(1);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addWidget(caption);
    layout->addWidget(m_search);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void BatteryLookup::addRows(Statement& query)
{
    const QIcon icon(QStringLiteral(":/icons/rows/battery.png"));
    m_list->setUpdatesEnabled(false);
    while (query.next()) {
        QStringList cells;
        for (const LookupColumn& column : Columns)
            cells << (column.column == 9 ? notePlainText(query.text(column.column))
                                         : query.text(column.column));
        cells << query.text(RecordColumn);
        auto* item = new QTreeWidgetItem(m_list, cells);
        item->setIcon(0, icon);
    }
    m_list->setUpdatesEnabled(true);
}

bool BatteryLookup::fillAll()
{
    m_list->clear();
    Statement query = m_main.context().db.prepare(QStringLiteral("SELECT * FROM batteries"));
    addRows(query);
    if (query.failed() || !query.isValid()) {
        m_main.status().SetStat(query.errorText(), StatusKind::Error);
        return false;
    }
    m_main.status().SetStat(
        TitlePrefix() + QStringLiteral(" Edit the current battery details"), StatusKind::Info);
    return true;
}

void BatteryLookup::SearchBatteryLookup()
{
    m_list->clear();
    const QString text = m_search->text();
    QStringList conditions;
    QStringList values;
    for (const QString& column : searchedColumns()) {
        conditions << column + QStringLiteral(" LIKE '%' || ? || '%'");
        values << text;
    }
    Statement query = m_main.context().db.prepare(
        QStringLiteral("SELECT * FROM batteries WHERE %1 ORDER BY brand")
            .arg(conditions.join(QStringLiteral(" OR "))),
        values);
    addRows(query);
    if (query.failed())
        m_list->clear();
}

bool BatteryLookup::SelectBatteryPasteMode()
{
    QTreeWidgetItem* item = m_list->currentItem();
    AppContext& context = m_main.context();
    if (!item || !item->isSelected() || !gadgetFormOpen(context))
        return false;
    const RecordLoad battery
        = loadRecord(context.db, tableInfo(TableId::Batteries), item->text(HiddenRecordColumn));
    if (!battery.ok) {
        m_main.status().SetStat(battery.error, StatusKind::Error);
        return false;
    }
    if (!battery.found || !m_pasteTarget)
        return false;
    m_pasteTarget(battery.values);
    return true;
}

void BatteryLookup::closeLookup()
{
    m_main.behaviour().CloseMyWindow(this, WindowRole::Secondary, 8);
}

void BatteryLookup::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    event->ignore();
    QMetaObject::invokeMethod(this, &BatteryLookup::closeLookup, Qt::QueuedConnection);
}

BatteryLookup* OpenLookupBatteryDetails(MainWindow& main, BatteryLookup::PasteTarget pasteTarget)
{
    auto* lookup = new BatteryLookup(main, std::move(pasteTarget));
    lookup->fillAll();
    main.behaviour().FadeInMyWindow(lookup, 10);
    lookup->activateWindow();
    lookup->raise();
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
