// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/PostcodeLookup.h"

#include "core/postcodes/PostcodeList.h"
#include "core/text/TextUtils.h"
#include "gui/lookups/PostcodeImport.h"
#include "gui/windows/FormServices.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTreeWidget>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Searches the postcode list as the user types and pastes the highlighted place into the address
// form. The cells hold all that is pasted, so there is no record number column and picks go
// through sendRow() without another database read. The button does not send: it runs the import
// and, when that replaced the list, repeats the search.
constexpr RecordListColumn Columns[] = {{"Postcode", 100}, {"Suburb", 304}, {"State", 162}};

} // namespace

PostcodeLookup::PostcodeLookup(FormServices& services, QWidget* form, PostcodePasteTarget& target)
    : LookupWindow(services, form, u"postcode-button.html"_s)
    , m_target(target)
{
    declare({.title = u"  Search the Australian postcode database"_s,
        .list = {Columns, nullptr, {590, 300}},
        .search
        = {LookupBar::CaptionAbove, {u"All fields"_s, u"Postcode"_s, u"Suburb"_s, u"State"_s},
            u" Type any postcode, suburb or state in here..."_s},
        .button = {.icon = u"x-office-address-book"_s,
            .text = u"Update postcode database"_s,
            .sends = false},
        .target = {TableId::Addresses, true},
        .announced = true,
        .tips = {.list = u"Double left click on a displayed postcode to automatically fill in the "
                         "fields in the form that called it."_s,
            .button = u"Update an old Australian only postcode database with a new one from "
                      "disk."_s,
            .search = typeToSearchTip() + u" as you type."_s,
            .field = searchFieldTip() + u'.'},
        .onSearch = [this] { SearchPostCodeList(); },
        .onSend = [this] { return SelectPostCodePasteMode(); }});
    // This has to follow declare(), which makes the button.
    connect(actionButton(), &QAbstractButton::clicked, this, &PostcodeLookup::importPostcodes);
}

void PostcodeLookup::SearchPostCodeList()
{
    // The search runs at every keystroke, so a lasting error would otherwise be reported again for
    // each letter typed. The cast needs the selector's entries in the order of PostcodeField.
    refill(postcodeSearchQuery(searchField()->text(), PostcodeField(chosenField())),
        OnFailure::ClearAndReportOnce);
}

bool PostcodeLookup::SelectPostCodePasteMode()
{
    // The cell numbers follow Columns, so a change of its order has to be made here too.
    return sendRow([this](const QTreeWidgetItem& row) {
        m_target.pastePostcode({StringMixedCase(row.text(0)), StringMixedCase(row.text(1)),
            StringMixedCase(row.text(2))});
    });
}

void PostcodeLookup::importPostcodes()
{
    // After a false result the list is unchanged and the rows shown still hold; otherwise they may
    // come from the replaced list.
    if (ImportPostCodes(services()))
        SearchPostCodeList();
}

PostcodeLookup* OpenLookupPostCode(
    FormServices& services, QWidget* form, PostcodePasteTarget& target)
{
    return LookupWindow::opened(new PostcodeLookup(services, form, target));
}

} // namespace quorvex
