#include "lookups/LookupWindow.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "forms/FormLayout.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"
#include "windows/FormServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvex {

LookupWindow::LookupWindow(FormServices& services, QWidget* owner)
    : AppWindow(services, WindowRole::Secondary, {}, owner)
    , m_owner(owner)
{ }

void LookupWindow::declare(LookupDeclaration declaration)
{
    m_declaration = std::move(declaration);
    const LookupDeclaration& d = m_declaration;
    setWindowTitle(TitlePrefix() + d.title);
    setHelpTopic(d.helpTopic);
    if (!d.rowIcon.isEmpty())
        m_rowIcon = QIcon(d.rowIcon);

    m_list = makeRecordList(this, d.columns, d.recordTitle);
    if (d.listSize.isValid())
        m_list->setMinimumSize(d.listSize);
    QWidget* listArea = d.listArea ? d.listArea(m_list) : m_list;

    // Made in the order of the bar, which is the order the focus takes.
    const auto makeButton = [&] {
        m_button = d.button.push
            ? static_cast<QAbstractButton*>(formButton(d.button.text, d.button.icon, this))
            : fieldButton(d.button.icon, d.button.text, this);
    };
    QLabel* caption = nullptr;
    if (d.bar == LookupBar::CaptionAbove)
        caption = new QLabel(d.caption, this);
    else
        makeButton();
    m_search = new QLineEdit(this);
    if (caption)
        caption->setBuddy(m_search);
    if (!d.searchFields.isEmpty()) {
        m_field = new QComboBox(this);
        m_field->addItems(d.searchFields);
        m_field->setCurrentIndex(0);
    }
    if (caption)
        makeButton();
    m_close = formButton(QStringLiteral("Close"), QStringLiteral("system-log-out"), this);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(listArea, 1);
    switch (d.bar) {
    case LookupBar::Inline: {
        auto* bar = new QHBoxLayout;
        bar->addWidget(m_button);
        bar->addWidget(m_search, 1);
        bar->addWidget(m_close);
        layout->addLayout(bar);
        break;
    }
    case LookupBar::Captioned:
        layout->addLayout(searchBar(m_button, m_search, m_field, m_close));
        break;
    case LookupBar::CaptionAbove: {
        auto* searchRow = new QHBoxLayout;
        searchRow->addWidget(m_search, 1);
        if (m_field)
            searchRow->addWidget(m_field);
        auto* bar = new QHBoxLayout;
        bar->addWidget(m_button);
        bar->addStretch(1);
        bar->addWidget(m_close);
        layout->addWidget(caption);
        layout->addLayout(searchRow);
        layout->addLayout(bar);
        break;
    }
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_close, &QPushButton::clicked, this, &LookupWindow::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_declaration.search(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { m_declaration.send(); });
    if (d.button.sends)
        connect(m_button, &QAbstractButton::clicked, this, [this] { m_declaration.send(); });

    attachTip(m_list, d.tips.list);
    attachTip(m_button, d.tips.button);
    attachTip(m_search, d.tips.search);
    if (m_field)
        attachTip(m_field, d.tips.field);
    attachTip(m_close, CommonTips::close());
}

bool LookupWindow::open()
{
    if (!showWindow())
        return false;
    m_search->setFocus();
    return true;
}

bool LookupWindow::refill(const SqlCommand& command, OnFailure onFailure,
    const std::function<void(const Statement&)>& addRow)
{
    m_list->clear();
    Statement query = services().context.db.prepare(command.sql, command.values);
    m_list->setUpdatesEnabled(false);
    while (query.next()) {
        if (addRow)
            addRow(query);
        else
            this->addRow(query.row());
    }
    m_list->setUpdatesEnabled(true);
    if (!query.failed() && query.isValid())
        return true;
    if (onFailure != OnFailure::Report)
        m_list->clear();
    // Without the error a database lacking the lookup's table would look like "no match".
    if (onFailure == OnFailure::Report
        || (onFailure == OnFailure::ClearAndReportOnce && !m_errorShown))
        report(query.errorText());
    m_errorShown = m_errorShown || onFailure == OnFailure::ClearAndReportOnce;
    return false;
}

QTreeWidgetItem* LookupWindow::addRow(const QStringList& cells)
{
    auto* row = new QTreeWidgetItem(m_list, cells);
    if (!m_rowIcon.isNull())
        row->setIcon(0, m_rowIcon);
    return row;
}

void LookupWindow::report(const QString& error)
{
    services().status.SetStat(error, StatusKind::Error);
}

int LookupWindow::chosenField() const
{
    return m_field ? std::max(0, m_field->currentIndex()) : 0;
}

QTreeWidgetItem* LookupWindow::chosenRow() const
{
    QTreeWidgetItem* row = m_list->currentItem();
    const AppContext& context = services().context;
    const TableId target = m_declaration.target;
    if (!row || !row->isSelected() || !m_owner || !context.form.recordFormOpen(target)
        || (m_declaration.onlyWhileTargetCurrent && context.currentTable != target))
        return nullptr;
    return row;
}

std::optional<RecordValues> LookupWindow::chosenRecord(TableId table)
{
    const QTreeWidgetItem* row = chosenRow();
    if (!row)
        return std::nullopt;
    const RecordLoad record
        = loadRecord(services().context.db, tableInfo(table), row->text(m_list->columnCount() - 1));
    if (!record.ok)
        report(record.error);
    if (!record.ok || !record.found)
        return std::nullopt;
    return record.values;
}

} // namespace quorvex
