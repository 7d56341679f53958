// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/lookups/LookupTargets.h"
#include "gui/lookups/LookupWindow.h"

namespace quorvex {

// The postcode lookup: the postcodes holding the typed text in the chosen field, searched at
// every keystroke; a double click pastes a place into the address form that opened it and
// leaves the lookup open. Its update button runs the main window's postcode import.
class PostcodeLookup final : public LookupWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PostcodeLookup)

public:
    // `form` is the address form behind the lookup; the lookup closes with it.
    PostcodeLookup(FormServices& services, QWidget* form, PostcodePasteTarget& target);

    // SearchPostCodeList: the matching postcodes. A failed query leaves the list empty; its
    // error (a database without a postcode list) is shown once per window.
    void SearchPostCodeList();
    // SelectPostCodePasteMode: pastes the highlighted place into the open address form; true
    // when it did. Does nothing unless "Addresses" is current and its form is open.
    bool SelectPostCodePasteMode();

private:
    void importPostcodes();

    PostcodePasteTarget& m_target;
};

// OpenLookupPostCode: opens the lookup for the address form (its postcode button and Alt+A).
PostcodeLookup* OpenLookupPostCode(
    FormServices& services, QWidget* form, PostcodePasteTarget& target);

} // namespace quorvex
