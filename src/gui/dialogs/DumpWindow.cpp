// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/DumpWindow.h"

#include "core/app/AppContext.h"
#include "core/app/SaveFolders.h"
#include "core/dumps/TableDump.h"
#include "core/text/Dates.h"
#include "gui/platform/Requesters.h"
#include "gui/platform/WrittenFile.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/FormLayout.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

// Lets the user tick database tables and writes them out in one of three formats.
// OpenDumpDatabaseTables claims the form slot, creates the window, fills the table list and shows
// it. Run goes to SelectDatabaseDumpMode, which picks a dump method by the text of the format box.
// Each dump method passes the database, the ticked list from entries(), a target folder and the
// callback from reporter() to the core function of the same name, then offers to open the folder.
DumpWindow::DumpWindow(FormServices& services)
    : ToolWindow(services, WindowRole::ToolWindow, TitlePrefix() + QStringLiteral("  Dump tables"),
        QLatin1String(HelpTopic))
{
    build();
    connect(m_run, &QPushButton::clicked, this, &DumpWindow::SelectDatabaseDumpMode);
    connect(m_exit, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    attachTip(m_tables,
        QStringLiteral("This is a list of all available tables in the database.\r\n\r\nTick the "
                       "checkbox next to each table name to include it in the file dump."));
    attachTip(m_format,
        QStringLiteral("Select the data output format that you want to dump the data to."));
    attachTip(m_run, QStringLiteral("Run the data dump operation now."));
    attachTip(m_exit, CommonTips::close());
}

void DumpWindow::build()
{
    // Created without a parent because addTab below takes ownership of the page and so of the
    // widgets on it.
    auto* page = new QWidget;
    m_tables = new QTreeWidget(page);
    m_tables->setRootIsDecorated(false);
    m_tables->header()->setStretchLastSection(false);
    m_tables->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_tables->setUniformRowHeights(true);
    m_tables->setHeaderLabels({QStringLiteral("Table name")});
    m_tables->setColumnWidth(0, 196);
    m_tables->setFixedSize(230, 260);

    m_format = new QComboBox(page);
    // SelectDatabaseDumpMode compares against these exact texts, so a changed label must be
    // changed there too or Run does nothing for that format.
    m_format->addItems({QStringLiteral("Text format"), QStringLiteral("XML data"),
        QStringLiteral("CSV (spreadsheets)")});
    m_format->setCurrentIndex(0);
    auto* formatLabel = new QLabel(QStringLiteral("Data format"), page);
    formatLabel->setBuddy(m_format);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(m_tables);
    pageLayout->addWidget(formatLabel);
    pageLayout->addWidget(m_format);

    auto* tabs = new QTabWidget(this);
    tabs->addTab(page, QStringLiteral("Select tables to dump"));

    m_run = formButton(QStringLiteral("Run"), QStringLiteral("media-playback-start"), this);
    m_exit = formButton(QStringLiteral("Exit"), QStringLiteral("system-log-out"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_run);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(tabs);
    layout->addLayout(buttons);
    // Ties the size to the layout's size hint, so the user cannot resize it and it follows its
    // contents.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DumpWindow::fillTables()
{
    // Empties the list first, so a second call replaces the rows instead of doubling them and
    // resets the ticks.
    m_tables->clear();
    for (const QString& table : ListDumpTables(services().context.db)) {
        // Passing the tree as parent appends the row. The check state set below is what makes the
        // tick box appear.
        auto* item = new QTreeWidgetItem(m_tables, {table});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Checked);
    }
}

// Reads the ticks at the moment of the call. Unticked tables are returned too, with a false flag:
// three rows with the second unticked give three entries flagged true, false, true. An empty list
// gives an empty result.
QList<DumpEntry> DumpWindow::entries() const
{
    QList<DumpEntry> list;
    for (int i = 0; i < m_tables->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = m_tables->topLevelItem(i);
        list.append({item->text(0), item->checkState(0) == Qt::Checked});
    }
    return list;
}

// Builds the callback through which a dump reports. It captures this window and the address of the
// status sink, so it must not be called after either is gone.
DumpReport DumpWindow::reporter()
{
    StatusSink* status = &services().status;
    return [this, status](const StatusMessage& message) {
        status->SetStat(message.text, message.kind);
        // The kind travels as a plain int, as the signal declares it, so a receiver has to cast it
        // back to StatusKind.
        emit messageShown(message.text, int(message.kind));
    };
}

void DumpWindow::SelectDatabaseDumpMode()
{
    if (m_format->currentText() == QLatin1String("Text format"))
        DumpDatabaseToText();
    else if (m_format->currentText() == QLatin1String("XML data"))
        DumpDatabaseToXML();
    else if (m_format->currentText() == QLatin1String("CSV (spreadsheets)"))
        DumpDatabaseToSpreadsheetCsv();
}

void DumpWindow::DumpDatabaseToText()
{
    const AppContext& context = services().context;
    // The quorvex:: prefix is required: without it the name would resolve to this member function,
    // which takes no arguments.
    quorvex::DumpDatabaseToText(context.db, entries(), context.paths.tempDir, reporter());
    offerOpenFolder(services().status, services().platform.shell, context.paths.tempDir);
}

void DumpWindow::DumpDatabaseToXML()
{
    const AppContext& context = services().context;
    quorvex::DumpDatabaseToXML(context.db, entries(), context.paths.tempDir, reporter());
    offerOpenFolder(services().status, services().platform.shell, context.paths.tempDir);
}

void DumpWindow::DumpDatabaseToSpreadsheetCsv()
{
    const AppContext& context = services().context;
    Requesters* requesters = services().platform.requesters;
    // With no requesters there is no way to ask for a folder, so nothing is written.
    if (!requesters)
        return;
    const QString kind = QStringLiteral("spreadsheet");
    const QString folder = requesters->chooseFolder(this,
        QStringLiteral("Folder for the spreadsheet files"), saveFolderFor(context.paths, kind));
    // An empty answer means no folder was chosen. Returning here leaves the remembered folder as
    // it was.
    if (folder.isEmpty())
        return;
    // Stored under the same kind, "spreadsheet", that saveFolderFor used above, so the next dump
    // starts from this folder.
    rememberSaveFolder(context.paths, kind, folder);
    quorvex::DumpDatabaseToSpreadsheetCsv(context.db, entries(), folder, reporter());
    offerOpenFolder(services().status, services().platform.shell, folder);
}

DumpWindow* OpenDumpDatabaseTables(FormServices& services)
{
    // The slot is claimed before the window is created. When another form holds it, that form is
    // shown instead and the caller gets null.
    if (!services.context.form.claim(
            FormAction::Tool, std::nullopt, QStringLiteral("Dump Database"))) {
        showOpenForm(services);
        return nullptr;
    }
    auto* window = new DumpWindow(services);
    window->fillTables();
    // The title is copied before showWindow, so the status message below does not depend on the
    // window afterwards.
    const QString title = window->windowTitle();
    if (!window->showWindow())
        return nullptr;
    services.status.SetStat(title, StatusKind::Info);
    return window;
}

} // namespace quorvex
