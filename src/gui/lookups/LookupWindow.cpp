// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/LookupWindow.h"

#include "core/app/AppContext.h"
#include "core/db/Database.h"
#include "core/text/Dates.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/FormLayout.h"
#include "gui/windows/FormServices.h"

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

// Builds and runs the window that the lookups derive from. A lookup's constructor calls declare()
// once, which makes the widgets and connects them to the declaration's callbacks; opened() then
// shows the window through open(). Searches come back through refill(), which turns a query's
// answers into rows. Picks come back through sendRow() or sendRecord(), and both rely on
// chosenRow() to decide whether the target form can take anything.
QString typeToSearchTip()
{
    return QStringLiteral(
        "Type in here what you are looking for and matches will be displayed immediately");
}

QString searchFieldTip()
{
    return QStringLiteral(
        "Select the search field that you want to look through in the postcode list");
}

LookupWindow::LookupWindow(FormServices& services, QWidget* owner, const QString& helpTopic)
    : AppWindow(services, WindowRole::Secondary, helpTopic, owner)
    , m_owner(owner)
{ }

void LookupWindow::declare(LookupDeclaration declaration)
{
    // The declaration is kept in the member before anything else, because the connections below
    // call its callbacks long after the parameter is gone. From here on d refers to the member.
    m_declaration = std::move(declaration);
    const LookupDeclaration& d = m_declaration;
    setWindowTitle(TitlePrefix() + d.title);
    if (!d.list.rowIcon.isEmpty())
        m_rowIcon = QIcon(d.list.rowIcon);

    m_list = makeRecordList(this, d.list.columns, d.list.recordTitle);
    if (d.list.minimumSize.isValid())
        m_list->setMinimumSize(d.list.minimumSize);
    // A listArea callback runs while the button, search text and selector are still null, so it
    // may use only the list it is given.
    QWidget* listArea = d.listArea ? d.listArea(m_list) : m_list;

    // Made in the order of the bar, which is the order the focus takes.
    const auto makeButton = [&] {
        m_button = d.button.push
            ? static_cast<QAbstractButton*>(formButton(d.button.text, d.button.icon, this))
            : fieldButton(d.button.icon, d.button.text, this);
    };
    QLabel* caption = nullptr;
    // With CaptionAbove the button is made after the search text and selector, otherwise before
    // them, so that the Tab key follows what the user sees.
    if (d.search.bar == LookupBar::CaptionAbove)
        caption = new QLabel(d.search.caption, this);
    else
        makeButton();
    m_search = new QLineEdit(this);
    if (caption)
        caption->setBuddy(m_search);
    if (!d.search.fields.isEmpty()) {
        m_field = new QComboBox(this);
        m_field->addItems(d.search.fields);
        m_field->setCurrentIndex(0);
    }
    if (caption)
        makeButton();
    m_close = formButton(QStringLiteral("Close"), QStringLiteral("system-log-out"), this);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(listArea, 1);
    switch (d.search.bar) {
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
    // Keeps the body at the size its contents ask for, so a lookup's size comes from its list's
    // minimum size or its list area.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_close, &QPushButton::clicked, this, &LookupWindow::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, [this] { m_declaration.onSearch(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { m_declaration.onSend(); });
    // With sends false the button has no action yet; the lookup connects it after declare(), as
    // PostcodeLookup does for its import.
    if (d.button.sends)
        connect(m_button, &QAbstractButton::clicked, this, [this] { m_declaration.onSend(); });

    attachTip(m_list, d.tips.list);
    attachTip(m_button, d.tips.button);
    attachTip(m_search, d.tips.search);
    if (m_field)
        attachTip(m_field, d.tips.field);
    attachTip(m_close, CommonTips::close());
    if (d.announced)
        services().status.SetStat(windowTitle(), StatusKind::Info);
}

bool LookupWindow::open()
{
    // Nothing of this object may be touched after a failed show, as the window may already be
    // destroyed.
    if (!showWindow())
        return false;
    m_search->setFocus();
    return true;
}

bool LookupWindow::refill(const SqlCommand& command, OnFailure onFailure,
    const std::function<void(const Statement&)>& addRow)
{
    // The old rows go before the query runs, so a failed search never leaves the previous matches
    // on display.
    m_list->clear();
    Statement query = services().context.db.prepare(command.sql, command.values);
    // Painting is held back while the rows arrive, and must be switched on again before any return
    // below.
    m_list->setUpdatesEnabled(false);
    while (query.next()) {
        // The parameter hides the member function of the same name, hence this-> for the plain
        // case.
        if (addRow)
            addRow(query);
        else
            this->addRow(query.row());
    }
    m_list->setUpdatesEnabled(true);
    // The loop ends the same way after the last answer and after an error, so only this check
    // tells an empty result from a failed query.
    if (!query.failed() && query.isValid())
        return true;
    // Rows read before the failure stay in the list with Report; the other two modes drop them.
    if (onFailure != OnFailure::Report)
        m_list->clear();
    // Without the error a database lacking the lookup's table would look like "no match".
    if (onFailure == OnFailure::Report
        || (onFailure == OnFailure::ClearAndReportOnce && !m_errorShown))
        report(query.errorText());
    // The flag is never reset. With ClearAndReportOnce the first failure is reported and a second
    // one only empties the list, even if a search succeeded in between.
    m_errorShown = m_errorShown || onFailure == OnFailure::ClearAndReportOnce;
    return false;
}

QTreeWidgetItem* LookupWindow::addRow(const QStringList& cells)
{
    // Making the item with the list as its parent appends it and gives the list its ownership.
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
    // A combo box without a selection has index -1, which becomes 0 here, as does a lookup without
    // a selector.
    return m_field ? std::max(0, m_field->currentIndex()) : 0;
}

QTreeWidgetItem* LookupWindow::chosenRow() const
{
    QTreeWidgetItem* row = m_list->currentItem();
    const AppContext& context = services().context;
    const LookupTarget& target = m_declaration.target;
    // An item can be current without being highlighted, so both are checked. m_owner turns null
    // when the form is destroyed, which keeps the lookups from using their target references after
    // that. With onlyWhileCurrent an open form is not enough: its table must be the current one
    // too.
    if (!row || !row->isSelected() || !m_owner || !context.form.recordFormOpen(target.table)
        || (target.onlyWhileCurrent && context.currentTable != target.table))
        return nullptr;
    return row;
}

bool LookupWindow::sendRow(const std::function<void(const QTreeWidgetItem& row)>& send) const
{
    const QTreeWidgetItem* row = chosenRow();
    if (row)
        send(*row);
    return row != nullptr;
}

bool LookupWindow::sendRecord(
    TableId table, const std::function<void(const RecordValues& record)>& send)
{
    const QTreeWidgetItem* row = chosenRow();
    if (!row)
        return false;
    // The record number is read from the last column, so only a lookup that declares a record
    // title may use this. With two visible columns it is cell 2.
    const RecordLoad record
        = loadRecord(services().context.db, tableInfo(table), row->text(m_list->columnCount() - 1));
    if (!record.ok)
        report(record.error);
    // A record deleted since the search gives ok without found: nothing is sent and no error is
    // reported.
    if (!record.ok || !record.found)
        return false;
    send(record.values);
    return true;
}

} // namespace quorvex
