// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BatteryForm.h"

#include "gui/forms/ContactActions.h"

#include <QComboBox>
#include <QToolButton>

namespace quorvex {

using namespace Qt::StringLiterals;

// Declares the battery form as data and hands it to the RecordForm base, whose constructor takes
// the declaration. The declaration ties each field to its column, tip and typing aid, and lists
// the command buttons. The one behaviour added here is the click on the button beside the home
// page field. The constructor finds that button and its combo by the names "web" and "manuweb", so
// those strings must match in both places.
const FormDeclaration& BatteryForm::declared()
{
    const QString page = u"Battery information"_s;
    // Supplies the page and kind that the seven combos share. Recasing is the default aid, so a
    // field whose text must stay as typed, such as a web address, has to pass TypingAid::None.
    const auto combo = [&](const char* label, const char* column, const char* tip,
                           TypingAid aid = TypingAid::Recase) {
        return formField(page, label, column, FieldKind::Combo, tip, aid);
    };
    // Built on the first call only; later calls return the same object, so the reference stays
    // valid for every form that is opened.
    static const FormDeclaration declaration{
        .className = u"BatteryForm"_s,
        .table = TableId::Batteries,
        .helpTopic = u"add-new-battery.html"_s,
        .fields = {
            combo("Battery size", "size",
                "Size of the battery, I.e A, AA, AAA, C, D, E, Micro, Lantern, Button cell."),
            combo("Battery Type  ", "type",
                "Type of battery,  I.e Nickel Metal Hyrdride,  Nickel Cadmium, Lithium Ion, "
                "Lead acid, Plastic Polymer."),
            combo("Battery brand", "brand",
                "Battery brand (not manufacturer), I.e. Coppertop, Grandcell."),
            combo("Voltage rating", "voltage", "Rated voltage. I.e 1.25v, 1.5v, 9v."),
            combo("Manufacturer", "manufacturer", "Manufacturer of the battery. I.e Mallory, Oxide",
                TypingAid::None),
            [&] {
                // The combo helper has no parameter for a button, so this lambda, called on the
                // spot, completes the field before it enters the list.
                FormField field = combo(
                    "Home page", "manuweb", "The manufacturer's web page", TypingAid::None);
                field.button = {u"web"_s, u"go-jump"_s, u"Visit the home page"_s,
                    u"Visit the battery manufacturer's web site with the default Windows web "
                    "browser."_s};
                return field;
            }(),
            combo("Rechargeable  ", "rechargeable", "Can this battery be recharged?"),
            {.tab = page,
                .label = u"Lifetime  "_s,
                .column = u"lifetime"_s,
                .tip = u"Manufacturer's rated lifetime."_s,
                .aid = TypingAid::Recase},
            {.tab = page,
                .column = u"picture"_s,
                .kind = FieldKind::Picture,
                .tip = u"You can attach a picture of the battery to this placeholder."_s,
                .size = {100, 95}},
            // The note survives a clear.
            {.tab = page,
                .label = u"Battery note"_s,
                .column = u"note"_s,
                .kind = FieldKind::Note,
                .tip = u"Some extra comments about this battery that did not fit in the fields "
                       "above."_s,
                .cleared = false,
                .size = {420, 130}},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the battery data to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Picture, u"Picture"_s},
            {FormCommand::Close, u"Close"_s},
        },
    };
    return declaration;
}

BatteryForm::BatteryForm(FormServices& services)
    : RecordForm(services, declared())
{
    // The address is read at the click, so an edit that has not been saved yet is the one opened.
    // Inside the lambda, this-> is needed because the constructor's parameter hides the services()
    // method.
    connect(fieldButton(u"web"_s), &QToolButton::clicked, this, [this] {
        RunWebAddress(this->services(), control<QComboBox>(u"manuweb"_s)->currentText());
    });
}

} // namespace quorvex
