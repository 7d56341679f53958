// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/GadgetForm.h"

#include "core/db/Database.h"
#include "core/pictures/PictureFiles.h"
#include "gui/forms/BatteryPictures.h"
#include "gui/forms/LoanHistoryList.h"
#include "gui/lookups/InventoryLookup.h"
#include "gui/pictures/PictureActions.h"
#include "gui/widgets/EarlierValuesModel.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/PictureBox.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The titles double as keys: a declared field names its page by one of them, and buildBatteryPage
// asks page() for the battery page by the same string.
const QString DetailsPage = u"Gadget or toy details"_s;
const QString BatteryPage = u"Installed battery"_s;
const QString OfficePage = u"Office use only"_s;

// The installed-battery page: label, battery column, recased as typed, tip.
struct BatteryField
{
    const char* label;
    const char* column;
    bool recase;
    const char* tip;
};
// The order here is the order of the rows on the page. Each column name must exist in the battery
// table, since values and earlier entries are looked up by it.
constexpr BatteryField BatteryFields[] = {
    {"Battery size", "size", true,
        "Size of the battery, I.e A, AA, AAA, C, D, E, Micro, Lantern, Button cell."},
    {"Battery Type  ", "type", true,
        "Type of battery, I.e Nickel Metal Hyrdride,  Nickel Cadmium,  Lithium Ion,  Lead Acid, "
        "Plastic Polymer."},
    {"Battery brand", "brand", true,
        "Battery brand (not manufacturer), I.e. Coppertop, Grandcell."},
    {"Voltage rating", "voltage", true, "Rated voltage. I.e 1.25v, 1.5v, 9v."},
    {"Manufacturer", "manufacturer", false,
        "Battery brand (not manufacturer),  I.e. Coppertop,  Grandcell"},
    {"Home page", "manuweb", false, "The manufacturer's web pages."},
    {"Rechargeable  ", "rechargeable", true, "Can this battery be recharged?"},
    {"Lifetime  ", "lifetime", true, "Manufacturer's rated lifetime."},
};
// This is an index into BatteryFields, counted from 0, so "lifetime" as the eighth entry is 7.
// Adding or moving an entry above it means changing this number, or the wrong field becomes the
// one-line one.
constexpr int LifetimeField = 7; // a one-line field; the others are combos

// Finds a value by column name through the table's own column order. The record must therefore
// come from that same table: a battery record read with the inventory table's index would give
// another column's value.
QString columnOf(const RecordValues& record, TableId table, const QString& column)
{
    return record.value(tableInfo(table).columnIndex(column));
}

} // namespace

// The declaration is a function-local static, built on the first call and shared by every later
// one. The constructor passes it to RecordForm and the form registry keeps a pointer to this
// function, so both see the same object.
const FormDeclaration& GadgetForm::declared()
{
    const auto field = [](const char* label, const char* column, FieldKind kind, const char* tip,
                           TypingAid aid = TypingAid::Recase) {
        // Binds the page, so the entries below that use this helper all land on the details page.
        // Fields for other pages, or with a size or icon, are written out in full.
        return formField(DetailsPage, label, column, kind, tip, aid);
    };
    const auto combo = FieldKind::Combo;
    static const FormDeclaration declaration{
        .className = u"GadgetForm"_s,
        .table = TableId::Gadgets,
        .helpTopic = u"main-gadget-details.html"_s,
        .fields = {
            field("Item", "item", FieldKind::Text, "The name of this gadget, toy, tool etc."),
            field("Owner  ", "owner", combo, "The owner of this item."),
            field("Category  ", "category", combo, "The category that this item belongs to."),
            field("Room  ", "room", combo, "What room does this item live in?"),
            {.tab = DetailsPage,
                .label = u"Device note"_s,
                .column = u"gnote"_s,
                .kind = FieldKind::Note,
                .tip = u"Personal notes about this item."_s,
                .size = {420, 110}},
            {.tab = DetailsPage,
                .column = u"picture"_s,
                .kind = FieldKind::Picture,
                .tip = u"Show a picture of this item."_s,
                .size = PictureBoxSizes::gadget},
            field("Supplier  ", "supplier", combo, "The item's supplier."),
            // The quantity and the battery's date survive a clear.
            [&] {
                // The helper has no argument for `cleared`, so a lambda run on the spot makes the
                // field, changes that one flag and returns it.
                FormField quantity = field("Quantity  ", "quantity", FieldKind::Spin,
                    "How many items were bought?", TypingAid::None);
                quantity.cleared = false;
                return quantity;
            }(),
            field("Price  ", "price", FieldKind::Text, "How much did this item cost?",
                TypingAid::None),
            field("Purchased  ", "purchased", FieldKind::Date,
                "What date was this item purchased on?", TypingAid::None),
            [&] {
                FormField installed = field("Battery installed on", "installed", FieldKind::Date,
                    "What date was the battery installed into this item?", TypingAid::None);
                installed.cleared = false;
                return installed;
            }(),
            {.tab = OfficePage,
                .label = u"Battery id"_s,
                .column = u"batteryid"_s,
                .tip = u"This is the ID number of the battery from the battery database from "
                       "which the loan item is taken"_s},
            {.column = u"status"_s,
                .kind = FieldKind::Status,
                .cleared = false,
                .icon = u":/icons/rows/gadget.svg"_s},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the new gadget to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Picture, u"Load picture"_s, u"Save the battery data to the database."_s,
                DetailsPage},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 300,
    };
    return declaration;
}

// The base constructor builds the declared controls, which is why control() can already find them
// here. The battery page, loan history and lookup buttons are not declared, so they are added by
// hand and must be filled, cleared and restricted by this class's own overrides.
GadgetForm::GadgetForm(FormServices& services)
    : RecordForm(services, declared())
{
    // The number is not typed by the user: it arrives with a loaded record or from pasteBattery,
    // so it stays in step with the battery page.
    control<QLineEdit>(u"batteryid"_s)->setReadOnly(true);
    // A spin box clamps what is set on it, so 150 would become 100.
    control<QSpinBox>(u"quantity"_s)->setRange(0, 100);
    buildBatteryPage();

    m_history = makeLoanHistoryList(this);
    page(u"Gadget loan history"_s)->addWidget(m_history);
    attachTip(m_history, u"Gadget loan history."_s);
    // The office page comes last, after the pages the form adds itself.
    tabs()->tabBar()->moveTab(
        tabs()->indexOf(control(u"batteryid"_s)->parentWidget()), tabs()->count() - 1);

    m_batteryButton = formButton(u"Battery"_s, u"system-search"_s, this);
    m_batteryButton->setObjectName(u"batteryLookupButton"_s);
    m_inventoryButton = formButton(u"Inventory"_s, u"system-search"_s, this);
    m_inventoryButton->setObjectName(u"inventoryLookupButton"_s);
    addBarButton(m_batteryButton);
    addBarButton(m_inventoryButton);
    attachTip(m_batteryButton, u"Look up the battery details and auto fill all fields."_s);
    attachTip(m_inventoryButton, u"Look up the inventory database and autofill most fields."_s);
    connect(m_batteryButton, &QPushButton::clicked, this, &GadgetForm::openBatteryLookup);
    connect(m_inventoryButton, &QPushButton::clicked, this, &GadgetForm::openInventoryLookup);
    // The shortcut tests for a view itself, because restrictForView only disables the buttons and
    // a key press does not go through them.
    bindKey(QKeySequence(Qt::ALT | Qt::Key_B), [this] {
        if (!isView())
            openBatteryLookup();
    });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_I), [this] {
        if (!isView())
            openInventoryLookup();
    });
}

// Makes one control per BatteryFields entry, then the picture, the note and the row of battery
// pictures. Nothing here is bound to a gadget column, so showBattery and clearBattery are what
// change the contents.
void GadgetForm::buildBatteryPage()
{
    QVBoxLayout* layout = page(BatteryPage);
    QWidget* parent = layout->parentWidget();
    auto* top = new QHBoxLayout;
    auto* fields = new QFormLayout;
    for (int i = 0; i < int(std::size(BatteryFields)); ++i) {
        const BatteryField& declared = BatteryFields[i];
        QWidget* control = nullptr;
        if (i == LifetimeField) {
            auto* line = new QLineEdit(parent);
            if (declared.recase)
                recaseAsTyped(line, MixedStringCase);
            control = line;
        } else {
            QComboBox* combo = makeEditableCombo(parent);
            if (declared.recase)
                recaseAsTyped(combo, MixedComboCase);
            control = combo;
        }
        const QString column = QString::fromLatin1(declared.column);
        // The prefix keeps these names apart from the gadget's own controls, for example
        // "battery_size" for the "size" column.
        control->setObjectName(u"battery_"_s + column);
        control->setMinimumWidth(260);
        fields->addRow(QString::fromLatin1(declared.label), control);
        attachTip(control, QString::fromUtf8(declared.tip));
        // The list keeps table order and holds plain pointers; the page's widget owns the
        // controls.
        m_batteryFields.emplace_back(column, control);
    }
    // The fields take the spare width, while the picture, with stretch 0, stays at the top at its
    // own size.
    top->addLayout(fields, 1);
    m_batteryPicture = new PictureBox(PictureBoxSizes::battery, parent);
    m_batteryPicture->setObjectName(u"batteryPicture"_s);
    m_batteryPicture->showBlank();
    attachTip(m_batteryPicture, u"You can attach a picture of the battery to this record."_s);
    top->addWidget(framedPicture(m_batteryPicture), 0, Qt::AlignTop);
    layout->addLayout(top);
    m_batteryNote = new NoteEditor(parent);
    m_batteryNote->setObjectName(u"batteryNote"_s);
    m_batteryNote->setGreyBackground(true);
    m_batteryNote->setMinimumHeight(90);
    attachTip(m_batteryNote,
        u"Some extra comments about this battery that did not fit in the fields above."_s);
    layout->addWidget(m_batteryNote, 1);
    layout->addWidget(makeBatteryPictures(parent));
}

// A linear search by battery column. A name that is not on the page gives nullptr, so callers must
// check before using the result.
QWidget* GadgetForm::batteryField(const QString& column) const
{
    for (const auto& [name, control] : m_batteryFields)
        if (name == column)
            return control;
    return nullptr;
}

// Fills the drop-down lists with values from the battery table, not the gadget table. The lifetime
// field is a line edit, so the cast yields null and it is passed over.
void GadgetForm::prepareForm()
{
    Database& db = services().context.db;
    for (const auto& [column, control] : m_batteryFields)
        if (auto* combo = qobject_cast<QComboBox*>(control))
            offerEarlierValues(combo, db, tableInfo(TableId::Batteries), column);
}

// Puts a battery record on the page without touching the "Battery id" field, so it serves both a
// lookup by that id and a paste that sets it afterwards. Whatever is not a combo here is the
// lifetime line edit, which is what makes the static_cast valid; a third kind of control would
// need its own branch.
void GadgetForm::showBattery(const RecordValues& battery)
{
    for (const auto& [column, control] : m_batteryFields) {
        const QString value = columnOf(battery, TableId::Batteries, column);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(value);
        else
            static_cast<QLineEdit*>(control)->setText(value);
    }
    AppContext& context = services().context;
    // The picture goes through the installed battery's slot into the battery page's own box, not
    // the gadget's picture box.
    LoadRecordPicture(installedBatterySlot(context.paths),
        columnOf(battery, TableId::Batteries, u"picture"_s), *m_batteryPicture, context.form,
        services().status);
    m_batteryNote->setNote(columnOf(battery, TableId::Batteries, u"note"_s));
}

// Counterpart of showBattery: every battery control is emptied and the picture blanked, but the
// note receives the donation sentence instead of being left empty. A new control on the page needs
// a line in both methods.
void GadgetForm::clearBattery()
{
    for (const auto& [column, control] : m_batteryFields) {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            combo->setEditText(QString());
        else
            static_cast<QLineEdit*>(control)->clear();
    }
    m_batteryPicture->showBlank();
    m_batteryNote->setPlainText(donationSentence());
}

// Reads the id from the control, not from a record, so the field must be filled before this runs.
// An empty id returns without a query. After that, a failed load shows its error and a found
// battery is displayed.
void GadgetForm::GetBatteryDetails()
{
    const QString batteryId = control<QLineEdit>(u"batteryid"_s)->text();
    if (batteryId.isEmpty())
        return;
    const RecordLoad battery
        = loadRecord(services().context.db, tableInfo(TableId::Batteries), batteryId);
    if (!battery.ok)
        showError(battery.error);
    else if (battery.found)
        showBattery(battery.values);
}

// The page is filled from the record at once, and its number goes into "Battery id". If the
// battery's record is 12, the field reads 12, and GetBatteryDetails can find the same battery
// again when the saved gadget is loaded.
void GadgetForm::pasteBattery(const RecordValues& battery)
{
    showBattery(battery);
    control<QLineEdit>(u"batteryid"_s)->setText(columnOf(battery, TableId::Batteries, u"record"_s));
}

// The two tables name their columns differently: "itemname" goes to "item", "location" to "room",
// "comment" to "gnote" and "boughton" to "purchased". Quantity and price are not copied and keep
// what the form held.
void GadgetForm::pasteInventory(const RecordValues& item)
{
    const auto value = [&](const char* column) {
        return columnOf(item, TableId::Inventory, QString::fromLatin1(column));
    };
    control<QLineEdit>(u"item"_s)->setText(value("itemname"));
    control<QComboBox>(u"owner"_s)->setEditText(value("owner"));
    control<QComboBox>(u"category"_s)->setEditText(value("category"));
    control<QComboBox>(u"room"_s)->setEditText(value("location"));
    control<NoteEditor>(u"gnote"_s)->setNote(value("comment"));

    // The item's picture is copied into the gadget folder; a gadget picture of that name
    // with other contents is left alone and the copy gets a free name.
    AppContext& context = services().context;
    const QString picture = value("picture");
    // The name is appended directly, so the folder path has to end with its separator.
    const QString source = context.paths.inventoryPictures + picture;
    // The picture is copied only if a name is stored, that name passes safePictureFileName
    // unchanged, and the file exists. Otherwise this step is skipped and the form's picture stays
    // as it was.
    if (!picture.isEmpty() && safePictureFileName(picture) == picture
        && QFileInfo(source).isFile()) {
        const QString folder = context.paths.gadgetPictures;
        const PictureCopy copy = copyPictureIntoFolder(source, folder);
        auto* box = control<PictureBox>(u"picture"_s);
        // A failed copy is reported but does not stop the paste: supplier and purchase date are
        // still filled in below.
        if (copy.result == PictureCopy::Result::Failed) {
            context.form.pictureFile.clear();
            showError(pictureCopyFailedMessage());
        } else if (const auto slot = pictureSlotFor(context.paths, TableId::Gadgets)) {
            // Loads by the name the copy was given, which may differ from the inventory's name
            // when that one was taken.
            LoadRecordPicture(*slot, copy.fileName, *box, context.form, services().status);
        }
    }

    control<QComboBox>(u"supplier"_s)->setEditText(value("supplier"));
    control<NoDatePicker>(u"purchased"_s)->setText(value("boughton"));
}

// The lookup is held by a QPointer, which turns null when the window is destroyed. So a second
// Alt+B raises the open window, and one pressed after it is gone opens a new one.
BatteryLookup* GadgetForm::openBatteryLookup()
{
    if (m_batteryLookup) {
        m_batteryLookup->bringToFront();
        return m_batteryLookup;
    }
    m_batteryLookup = OpenLookupBatteryDetails(services(), *this, this);
    return m_batteryLookup;
}

InventoryLookup* GadgetForm::openInventoryLookup()
{
    if (m_inventoryLookup) {
        m_inventoryLookup->bringToFront();
        return m_inventoryLookup;
    }
    m_inventoryLookup = OpenLinkInventoryDetails(services(), *this, this);
    return m_inventoryLookup;
}

// The argument is unused because both steps read the controls, which must already hold the
// record's values. The battery is found by its id, while the loan history is found by the item's
// name.
void GadgetForm::recordLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    GetBatteryDetails();
    QString error;
    if (!fillLoanHistory(
            m_history, services().context.db, control<QLineEdit>(u"item"_s)->text(), error))
        showError(error);
}

// Clears the parts the declaration does not know of: the battery page and the loan list.
void GadgetForm::formCleared()
{
    clearBattery();
    m_history->clear();
}

void GadgetForm::restrictForView()
{
    RecordForm::restrictForView();
    m_batteryButton->setEnabled(false);
    m_inventoryButton->setEnabled(false);
}

// A view shows the installed battery too, but unlike recordLoaded it does not fill the loan
// history.
void GadgetForm::viewLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    GetBatteryDetails();
}

} // namespace quorvex
