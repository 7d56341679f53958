// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/AddressExportWindow.h"

#include "core/addresses/AddressExport.h"
#include "core/app/AppContext.h"
#include "core/prefs/IniFile.h"
#include "core/text/Dates.h"
#include "gui/platform/WrittenFile.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Lets the user pick an export filter and writes the addresses to a file with that filter's
// fields. OpenExportAddress claims the form slot, provides the filter file, fills the combo box
// and loads the first filter before the window is shown. LoadExportFilter turns a filter into rows
// of the list, and ExportAddressData reads the field numbers back from those rows, so the list
// itself is the input of the export. m_loadedFilter names the filter the rows belong to and is
// empty when none is loaded.
const QString FirstColumnTitle = u"External field"_s;
// A hidden column that carries each row's field number from LoadExportFilter to ExportAddressData.
constexpr int FieldNumberColumn = 2;

// Creates the filter file from the shipped filters when there is none.
void provideFilterFile(const QString& path)
{
    if (QFile::exists(path))
        return;
    // The file appears only when written whole. After a failure there is still none, so the next
    // opening of the window tries again.
    QSaveFile file(path);
    const QByteArray filters = defaultExportFilters();
    if (file.open(QIODevice::WriteOnly) && file.write(filters) == filters.size())
        file.commit();
}

} // namespace

AddressExportWindow::AddressExportWindow(FormServices& services)
    : ToolWindow(services, WindowRole::ToolWindow, TitlePrefix() + u"  Export addresses"_s,
        u"export-addresses.html"_s)
{
    // Comes first, as the connections and tips below need the widgets it creates.
    build();
    // "activated" is sent for a choice by the user, not for setCurrentIndex, so OpenExportAddress
    // has to load the first filter itself.
    connect(m_filters, &QComboBox::activated, this, &AddressExportWindow::LoadExportFilter);
    connect(m_export, &QPushButton::clicked, this, [this] { ExportAddressData(); });
    connect(m_close, &QPushButton::clicked, this, &ToolWindow::closeWindow);

    attachTip(m_mapping,
        u"The left side of this list contains the fields in the device to be exported to.\r\n\r\n"
        u"The right side if this list contains the list of internal fields in the address book "
        u"table."_s);
    attachTip(m_export, u"Run the export procedure immediately."_s);
    attachTip(m_filters, u"This is the list of available devices that you can export data for."_s);
    attachTip(m_close, CommonTips::close());
}

void AddressExportWindow::build()
{
    m_mapping = new QTreeWidget(this);
    m_mapping->setRootIsDecorated(false);
    m_mapping->setUniformRowHeights(true);
    m_mapping->setHeaderLabels({FirstColumnTitle, u"Internal field"_s, u"Field number"_s});
    m_mapping->header()->setStretchLastSection(false);
    m_mapping->setColumnWidth(0, 178);
    m_mapping->setColumnWidth(1, 178);
    m_mapping->setColumnHidden(FieldNumberColumn, true);
    m_mapping->setFixedSize(380, 320);

    m_filters = new QComboBox(this);
    auto* caption = new QLabel(u"Export filter"_s, this);
    caption->setBuddy(m_filters);

    m_export = formButton(u"Export"_s, u"document-save"_s, this);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(caption);
    bar->addWidget(m_filters, 1);
    bar->addWidget(m_export);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_mapping);
    layout->addLayout(bar);
    // Holds the body at the size its contents ask for, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool AddressExportWindow::loadFilters(IniDocument& filters)
{
    const QString path = services().context.paths.filterFile;
    QString error;
    // The file is read afresh on each call, so a change made to it while the window is open counts
    // from the next choice of a filter.
    if (filters.loadFile(path, &error))
        return true;
    // No filter file at all is no failure: there are simply no filters.
    if (QFileInfo::exists(path))
        services().status.SetStat(error, StatusKind::Error);
    return false;
}

void AddressExportWindow::FetchExportFilters()
{
    // Emptied before loading, so a file that cannot be read leaves no old names to choose.
    m_filters->clear();
    IniDocument filters;
    if (!loadFilters(filters))
        return;
    m_filters->addItems(exportFilterNames(filters));
    if (m_filters->count() > 0)
        m_filters->setCurrentIndex(0);
}

void AddressExportWindow::LoadExportFilter()
{
    // Rows and filter name are cleared before anything can fail: each early return below leaves
    // the state that ExportAddressData refuses to export.
    m_mapping->clear();
    m_loadedFilter.clear();
    m_mapping->headerItem()->setText(0, FirstColumnTitle);
    const QString name = m_filters->currentText();
    IniDocument filters;
    if (name.isEmpty() || !loadFilters(filters))
        return;
    const std::optional<ExportFilter> filter = readExportFilter(filters, name);
    if (!filter)
        return;
    for (const ExportColumn& column : filter->columns) {
        // Giving the list as parent appends the row, so the rows keep the order of the filter's
        // columns.
        auto* row = new QTreeWidgetItem(
            m_mapping, {column.external, u"<= "_s + internalFieldName(column.field), column.value});
        row->setForeground(0, themedListText(QColor(167, 48, 88), m_mapping));
        row->setForeground(1, themedListText(QColor(8, 10, 247), m_mapping));
    }
    m_mapping->headerItem()->setText(0, name);
    // Set only once all rows are in place.
    m_loadedFilter = name;
}

bool AddressExportWindow::ExportAddressData()
{
    StatusSink& status = services().status;
    // Tests the loaded filter and not the combo box, which can show a name whose filter could not
    // be read.
    if (m_loadedFilter.isEmpty()) {
        status.SetStat(
            u"There is no export filter to export the addresses with"_s, StatusKind::Info);
        return false;
    }
    const QString fileName = exportFileName(m_loadedFilter);
    if (fileName.isEmpty()) {
        status.SetStat(u"The filter name \"%1\" gives no usable file name"_s.arg(m_loadedFilter),
            StatusKind::Error);
        return false;
    }
    QList<int> fields;
    for (int i = 0; i < m_mapping->topLevelItemCount(); ++i) {
        bool ok = false;
        const int field = m_mapping->topLevelItem(i)->text(FieldNumberColumn).toInt(&ok);
        // A value that is not a number still takes its place, so the number of columns stays that
        // of the filter: "3", "x", "7" give 3, FirstExportField, 7.
        fields << (ok ? field : FirstExportField);
    }

    // Joined without a separator, so programDir has to end with one.
    const QString path = services().context.paths.programDir + fileName;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        status.SetStat(u"Cannot create %1: %2"_s.arg(path, file.errorString()), StatusKind::Error);
        return false;
    }
    const ExportResult result = exportAddresses(services().context.db, fields, file);
    if (!result.ok) {
        // Drops the partly written temporary file; an earlier export at the path stays as it was.
        file.cancelWriting();
        status.SetStat(result.error, StatusKind::Error);
        return false;
    }
    if (!file.commit()) {
        status.SetStat(u"Cannot write %1: %2"_s.arg(path, file.errorString()), StatusKind::Error);
        return false;
    }
    // Announced only after the commit, when the file is in place under its final name.
    announceWrittenFile(status, services().platform.shell,
        u"%1 address(es) exported to %2"_s.arg(result.addresses).arg(path), path);
    return true;
}

AddressExportWindow* OpenExportAddress(FormServices& services)
{
    AppContext& context = services.context;
    // Claimed before anything is created. When the claim is refused, the form already open is
    // shown instead and the caller gets null.
    if (!context.form.claim(FormAction::Tool, std::nullopt, u"Export Addresses"_s)) {
        showOpenForm(services);
        return nullptr;
    }
    // Must come before FetchExportFilters, which reads this file.
    provideFilterFile(context.paths.filterFile);
    auto* window = new AddressExportWindow(services);
    // Set before the filters are loaded, so an error from loadFilters replaces the title and not
    // the other way round.
    services.status.SetStat(window->windowTitle(), StatusKind::Info);
    window->FetchExportFilters();
    window->LoadExportFilter();
    if (!window->showWindow())
        return nullptr;
    window->filterList()->setFocus();
    return window;
}

} // namespace quorvex
