#include "lookups/DocumentLookup.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "forms/DocLinks.h"
#include "forms/FormLayout.h"
#include "forms/LookupQueries.h"
#include "lookups/DocumentRows.h"
#include "text/Dates.h"
#include "widgets/BalloonTips.h"
#include "widgets/RecordList.h"
#include "windows/FormServices.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int RecordColumn = 1;

} // namespace

DocumentLookup::DocumentLookup(FormServices& services, DocumentLinkTarget& target, QWidget* owner)
    : AppWindow(services, WindowRole::Secondary, u"document-browser.html"_s, owner)
    , m_target(target)
{
    setWindowTitle(TitlePrefix() + u"  Search documents"_s);
    build();

    connect(m_close, &QPushButton::clicked, this, &DocumentLookup::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, &DocumentLookup::SearchDocumentList);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { SendDocToInventory(); });
    connect(m_send, &QToolButton::clicked, this, [this] { SendDocToInventory(); });

    attachTip(m_list,
        u"Double left click a document in this list to send it to the inventory record, or "
        "click the send button."_s);
    attachTip(m_send, u"Send the found document to the inventory record"_s);
    attachTip(m_search,
        u"Start typing characters to find the document(s) matching the one you are looking "
        "for."_s);
    attachTip(m_close, CommonTips::close());
}

void DocumentLookup::build()
{
    m_list = makeRecordList(this, {{"Document title"}}, "Record");
    m_list->setMinimumSize(460, 300);

    m_send = fieldButton(u"go-jump"_s, u"Send"_s, this);
    m_search = new QLineEdit(this);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_send);
    bar->addWidget(m_search, 1);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_list, 1);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void DocumentLookup::SearchDocumentList()
{
    m_list->clear();
    const SqlCommand search = documentLookupQuery(m_search->text());
    Statement query = services().context.db.prepare(search.sql, search.values);
    m_list->setUpdatesEnabled(false);
    while (query.next())
        addDocumentRow(
            m_list, query.text(0), query.text(3), documentFilePath(query.text(2), query.text(1)));
    m_list->setUpdatesEnabled(true);
    if (query.failed() || !query.isValid())
        services().status.SetStat(query.errorText(), StatusKind::Error);
}

bool DocumentLookup::SendDocToInventory()
{
    QTreeWidgetItem* row = m_list->currentItem();
    if (!row || !row->isSelected() || !services().context.form.recordFormOpen(TableId::Inventory))
        return false;
    m_target.linkDocument(row->text(0), row->text(RecordColumn));
    return true;
}

DocumentLookup* OpenDocumentLookup(
    FormServices& services, DocumentLinkTarget& target, QWidget* owner)
{
    auto* lookup = new DocumentLookup(services, target, owner);
    if (!lookup->showWindow())
        return nullptr;
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
