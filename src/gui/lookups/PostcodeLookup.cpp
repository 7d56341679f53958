#include "lookups/PostcodeLookup.h"

#include "dialogs/PostcodeImport.h"
#include "postcodes/PostcodeList.h"
#include "text/TextUtils.h"
#include "windows/FormServices.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr RecordListColumn Columns[] = {{"Postcode", 100}, {"Suburb", 304}, {"State", 162}};

} // namespace

PostcodeLookup::PostcodeLookup(FormServices& services, QWidget* form, PostcodePasteTarget& target)
    : LookupWindow(services, form)
    , m_target(target)
{
    declare({.title = u"  Search the Australian postcode database"_s,
        .helpTopic = u"postcode-button.html"_s,
        .columns = Columns,
        .recordTitle = nullptr,
        .listSize = {590, 300},
        .bar = LookupBar::CaptionAbove,
        .caption = u" Type any postcode, suburb or state in here..."_s,
        .searchFields = {u"All fields"_s, u"Postcode"_s, u"Suburb"_s, u"State"_s},
        .button = {.icon = u"x-office-address-book"_s,
            .text = u"Update postcode database"_s,
            .sends = false},
        .target = TableId::Addresses,
        .onlyWhileTargetCurrent = true,
        .search = [this] { SearchPostCodeList(); },
        .send = [this] { return SelectPostCodePasteMode(); },
        .tips = {.list = u"Double left click on a displayed postcode to automatically fill in the "
                         "fields in the form that called it."_s,
            .button = u"Update an old Australian only postcode database with a new one from "
                      "disk."_s,
            .search = u"Type in here what you are looking for and matches will be displayed "
                      "immediately as you type."_s,
            .field = u"Select the search field that you want to look through in the postcode "
                     "list."_s}});
    connect(actionButton(), &QAbstractButton::clicked, this, &PostcodeLookup::importPostcodes);
}

void PostcodeLookup::SearchPostCodeList()
{
    refill(postcodeSearchQuery(searchField()->text(), PostcodeField(chosenField())),
        OnFailure::ClearAndReportOnce);
}

bool PostcodeLookup::SelectPostCodePasteMode()
{
    const QTreeWidgetItem* row = chosenRow();
    if (row)
        m_target.pastePostcode({StringMixedCase(row->text(0)), StringMixedCase(row->text(1)),
            StringMixedCase(row->text(2))});
    return row != nullptr;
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
    return lookup->open() ? lookup : nullptr;
}

} // namespace quorvex
