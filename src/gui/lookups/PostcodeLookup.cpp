#include "lookups/PostcodeLookup.h"

#include "app/AppContext.h"
#include "db/Database.h"
#include "dialogs/PostcodeImport.h"
#include "forms/FormLayout.h"
#include "postcodes/PostcodeList.h"
#include "text/Dates.h"
#include "text/TextUtils.h"
#include "widgets/BalloonTips.h"
#include "widgets/RecordList.h"
#include "windows/FormServices.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

PostcodeLookup::PostcodeLookup(FormServices& services, QWidget* form, PostcodePasteTarget& target)
    : AppWindow(services, WindowRole::Secondary, u"postcode-button.html"_s, form)
    , m_form(form)
    , m_target(target)
{
    setWindowTitle(TitlePrefix() + u"  Search the Australian postcode database"_s);
    build();

    connect(m_close, &QPushButton::clicked, this, &PostcodeLookup::closeWindow);
    connect(m_search, &QLineEdit::textChanged, this, &PostcodeLookup::SearchPostCodeList);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { SelectPostCodePasteMode(); });
    connect(m_update, &QToolButton::clicked, this, &PostcodeLookup::importPostcodes);

    attachTip(m_list,
        u"Double left click on a displayed postcode to automatically fill in the fields in the "
        u"form that called it."_s);
    attachTip(
        m_update, u"Update an old Australian only postcode database with a new one from disk."_s);
    attachTip(m_search,
        u"Type in here what you are looking for and matches will be displayed immediately as "
        u"you type."_s);
    attachTip(
        m_field, u"Select the search field that you want to look through in the postcode list."_s);
    attachTip(m_close, CommonTips::close());
}

void PostcodeLookup::build()
{
    m_list = makeRecordList(this, {{"Postcode", 100}, {"Suburb", 304}, {"State", 162}}, nullptr);
    m_list->setMinimumSize(590, 300);

    auto* caption = new QLabel(u" Type any postcode, suburb or state in here..."_s, this);
    m_search = new QLineEdit(this);
    caption->setBuddy(m_search);
    m_field = new QComboBox(this);
    m_field->addItems({u"All fields"_s, u"Postcode"_s, u"Suburb"_s, u"State"_s});
    m_field->setCurrentIndex(0);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_field);

    m_update = fieldButton(u"x-office-address-book"_s, u"Update postcode database"_s, this);
    m_close = formButton(u"Close"_s, u"system-log-out"_s, this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(m_update);
    bar->addStretch(1);
    bar->addWidget(m_close);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_list, 1);
    layout->addWidget(caption);
    layout->addLayout(searchRow);
    layout->addLayout(bar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void PostcodeLookup::SearchPostCodeList()
{
    m_list->clear();
    const SqlCommand search
        = postcodeSearchQuery(m_search->text(), PostcodeField(m_field->currentIndex()));
    Statement query = services().context.db.prepare(search.sql, search.values);
    m_list->setUpdatesEnabled(false);
    while (query.next())
        new QTreeWidgetItem(m_list, {query.text(0), query.text(1), query.text(2)});
    m_list->setUpdatesEnabled(true);
    if (query.failed() || !query.isValid()) {
        m_list->clear();
        // Without this a database lacking its postcode list would look like "no match".
        if (!m_errorShown)
            services().status.SetStat(query.errorText(), StatusKind::Error);
        m_errorShown = true;
    }
}

bool PostcodeLookup::SelectPostCodePasteMode()
{
    QTreeWidgetItem* item = m_list->currentItem();
    const AppContext& context = services().context;
    if (!item || !item->isSelected() || !m_form || context.currentTable != TableId::Addresses
        || !context.form.recordFormOpen(TableId::Addresses))
        return false;
    m_target.pastePostcode({StringMixedCase(item->text(0)), StringMixedCase(item->text(1)),
        StringMixedCase(item->text(2))});
    return true;
}

void PostcodeLookup::importPostcodes()
{
    if (ImportPostCodes(services()))
        SearchPostCodeList();
}

PostcodeLookup* OpenLookupPostCode(
    FormServices& services, QWidget* form, PostcodePasteTarget& target)
{
    auto* lookup = new PostcodeLookup(services, form, target);
    services.status.SetStat(lookup->windowTitle(), StatusKind::Info);
    if (!lookup->showWindow())
        return nullptr;
    lookup->searchField()->setFocus();
    return lookup;
}

} // namespace quorvex
