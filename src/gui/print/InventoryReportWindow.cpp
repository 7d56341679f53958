// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/InventoryReportWindow.h"

#include "core/app/AppContext.h"
#include "core/search/DistinctValueList.h"
#include "core/text/Dates.h"
#include "gui/print/InventoryReportPainter.h"
#include "gui/print/PrintDialogs.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/windows/FormServices.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QVBoxLayout>
#include <limits>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Offers the stored categories and rooms in two pick lists and turns the choice into a report.
// Each button reads the lists through filter() at the moment of the click, wraps the result with
// the owner and today's date in reportPrintout(), and hands that function to the preview or PDF
// helper, which calls it to paint. The first entry of each list stands for no restriction:
// choices() puts it at index 0 and filter() relies on that place.
const QString AllCategories = u"All categories"_s;
const QString AllRooms = u"All rooms"_s;

QComboBox* choices(QWidget* parent, const QString& all, Database& db, const QString& column)
{
    auto* combo = new QComboBox(parent);
    // The empty stored value is "all" already; the report takes a name in any letter case, so
    // of the values that differ only in case the first is offered.
    QStringList offered{all};
    QSet<QString> seen;
    DistinctValueList values(db, tableInfo(TableId::Inventory), column);
    // The largest int as the limit asks for all the values in one batch, since a pick list is
    // filled once and does not load more later.
    for (const QString& value : values.next(std::numeric_limits<int>::max())) {
        // The folded text serves only for comparing, and the list shows the value as stored:
        // "Kitchen" followed by "kitchen" offers just "Kitchen". Values made of blanks are passed
        // over, as they would look like an empty entry.
        const QString folded = value.toCaseFolded();
        if (!value.trimmed().isEmpty() && !seen.contains(folded)) {
            seen.insert(folded);
            offered << value;
        }
    }
    combo->addItems(offered);
    return combo;
}

} // namespace

InventoryReportWindow::InventoryReportWindow(FormServices& services)
    : ToolWindow(services, WindowRole::Secondary, TitlePrefix() + u"  Inventory report"_s,
        u"printing.html"_s)
{
    Database& db = services.context.db;
    m_category = choices(this, AllCategories, db, u"category"_s);
    m_category->setObjectName(u"category"_s);
    // What the report calls a room is the `location` column of the inventory table.
    m_room = choices(this, AllRooms, db, u"location"_s);
    m_room->setObjectName(u"room"_s);
    attachTip(m_category, u"Report only the items of this category."_s);
    attachTip(m_room, u"Report only the items kept in this room (their location)."_s);

    auto* intro = new QLabel(u"A report of your belongings for the insurer: a cover page, "
                             "then every item with its picture, details and documents, room by "
                             "room, with the totals."_s,
        this);
    intro->setWordWrap(true);
    auto* form = new QFormLayout;
    form->addRow(u"Category"_s, m_category);
    form->addRow(u"Room"_s, m_room);

    auto* preview = new QPushButton(commandIcon(u"document-print"_s), u"Print..."_s, this);
    preview->setObjectName(u"previewButton"_s);
    auto* pdf
        = new QPushButton(commandIcon(u"document-print-preview"_s), u"Save as PDF..."_s, this);
    pdf->setObjectName(u"pdfButton"_s);
    auto* close = new QPushButton(commandIcon(u"system-log-out"_s), u"Close"_s, this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addWidget(pdf);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(intro);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addLayout(buttons);
    setMinimumSize(420, 200);

    // The local button `preview` hides the method of the same name, so the call needs `this->`.
    connect(preview, &QPushButton::clicked, this, [this] { this->preview(); });
    connect(pdf, &QPushButton::clicked, this, [this] { saveAsPdf(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
}

InventoryReportWindow::~InventoryReportWindow() = default;

// Tests the position and not the text, so a category really stored as "All categories" can still
// be picked further down the list. An empty string leaves that field unrestricted.
InventoryFilter InventoryReportWindow::filter() const
{
    return {m_category->currentIndex() > 0 ? m_category->currentText() : QString(),
        m_room->currentIndex() > 0 ? m_room->currentText() : QString()};
}

namespace {

// The printout may run after this function has returned, and more than once while a preview is
// open. The cover is therefore copied into it, which also keeps the date and filter of the click
// for each repaint. The context is held by reference and must outlive the printout; the items are
// read from the database anew at each painting.
Printout reportPrintout(AppContext& context, const InventoryFilter& filter)
{
    const InventoryCover cover{context.prefs.baseOwnerName, QDate::currentDate(), filter};
    return [&context, cover](
               QPainter& painter, QPagedPaintDevice& device, const PrintProgress& progress) {
        return paintInventoryReport(
            painter, PageTarget::of(device), context.db, context.paths, cover, progress);
    };
}

} // namespace

void InventoryReportWindow::preview()
{
    showPrintPreview(this, u"Household inventory"_s, reportPrintout(services().context, filter()));
}

void InventoryReportWindow::saveAsPdf()
{
    // The year-month-day form has no slashes, so the date can stand in a file name.
    savePrintoutAsPdf(services(), this, u"Household inventory"_s,
        u"Household inventory "_s + QDate::currentDate().toString(u"yyyy-MM-dd"_s) + u".pdf"_s,
        reportPrintout(services().context, filter()));
}

InventoryReportWindow* OpenInventoryReport(FormServices& services)
{
    auto* window = new InventoryReportWindow(services);
    return window->showWindow() ? window : nullptr;
}

} // namespace quorvex
