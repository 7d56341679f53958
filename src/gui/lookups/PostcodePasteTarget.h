#pragma once

#include <QString>

namespace quorvex {

// One place of the postcode list, as the address form's fields are to show it.
struct PostcodePlace
{
    QString postcode;
    QString suburb;
    QString state;
};

// Where the postcode lookup pastes a place: the open address form.
class PostcodePasteTarget
{
public:
    virtual ~PostcodePasteTarget() = default;
    // Puts the place into the form's "Postcode", "Suburb" and "State" fields, as typed by
    // the user: saving the form stores them.
    virtual void pastePostcode(const PostcodePlace& place) = 0;
};

} // namespace quorvex
