// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/FormRegistry.h"
#include "gui/forms/GadgetForm.h"
#include "gui/lookups/InventoryLookup.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs the gadget form through adding, editing, clearing, viewing and its two lookups, and checks
// the result both in the controls and in the stored record. Each test puts rows into the database,
// shows the table again so that the list has them, opens a form on a row and then types, presses
// shortcuts or calls the form's methods. Lookups paste into the form that opened them, and a save
// writes the form to the record. The form slot in the context holds the mode, edited record and
// picture name, and the read-only view must leave it alone. Closing takes effect through the event
// loop, so tests wait for windows to go.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

// Gives each test one stored battery and the gadget table on screen. Tests link a gadget to the
// battery by putting its record number into the batteryid column.
class GadgetFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, because the insert and the table display work on what
        // it prepares.
        FormFixture::SetUp();
        // size, type, brand, voltage, manufacturer, manuweb, rechargeable, lifetime
        battery = insert(TableId::Batteries,
            {"AA", "Alkaline", "Duracell", "1.5v", "Duracell Inc", "", "No", "5 Years"});
        showTable("Gadgets");
    }

    // Reads a battery field whether it is a combo or a line edit. A column whose control is
    // neither would end in a null pointer, so pass only columns of those two kinds.
    static QString batteryText(GadgetForm* form, const QString& column)
    {
        QWidget* control = form->batteryField(column);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        return qobject_cast<QLineEdit*>(control)->text();
    }

    // A real picture file of one colour.
    static QByteArray writePicture(const QString& path, Qt::GlobalColor colour)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(colour);
        // EXPECT is used because the ASSERT macros return without a value and do not compile in a
        // function that returns the bytes.
        EXPECT_TRUE(image.save(path, "PNG"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        // The raw bytes let a test prove later that a picture file was not overwritten.
        return file.readAll();
    }

    // Record number of the battery inserted in SetUp, as text.
    QString battery;
};

} // namespace

TEST_F(GadgetFormTest, AddingByTypingStoresAnAvailableGadgetWithoutDates)
{
    GadgetForm* form = openAdd<GadgetForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new gadget to the gadget list");
    EXPECT_EQ(context.form.formMode, "Add Gadget");
    QStringList tabs;
    for (int i = 0; i < form->findChild<QTabWidget*>()->count(); ++i)
        tabs << form->findChild<QTabWidget*>()->tabText(i);
    EXPECT_EQ(tabs,
        QStringList({"Gadget or toy details", "Installed battery", "Gadget loan history",
            "Office use only"}));
    auto* quantity = form->control<QSpinBox>("quantity");
    EXPECT_EQ(quantity->maximum(), 100);
    EXPECT_EQ(quantity->text(), "0");
    // The brand list is filled from the stored batteries. Calling value(0) on an empty list gives
    // an empty string, so a missing entry fails the comparison instead of crashing.
    EXPECT_EQ(
        offeredValues(qobject_cast<QComboBox*>(form->batteryField("brand"))).value(0), "Duracell");
    EXPECT_TRUE(form->control<QLineEdit>("batteryid")->isReadOnly());
    // The installed-battery page is decorated with four pictures of battery kinds.
    auto* pictures = form->findChild<QWidget*>("batteryPictures");
    ASSERT_NE(pictures, nullptr);
    // Sharing a parent with the brand field proves that the pictures sit on the battery page.
    EXPECT_EQ(pictures->parentWidget(), form->batteryField("brand")->parentWidget());
    QStringList drawn;
    for (const QLabel* picture : pictures->findChildren<QLabel*>())
        if (!picture->pixmap().isNull())
            drawn << picture->accessibleName();
    // Labels without a pixmap were skipped above, so a picture that fails to load shows up as a
    // missing name.
    EXPECT_EQ(drawn, QStringList({"Pen cell", "Large cell", "9 volt block", "Button cell"}));

    // Recasing works on typed text, so the values go in as keys. The letter after an apostrophe
    // stays small: "o'brien's" becomes "O'brien's".
    type(form->control("item"), "o'brien's drill");
    type(form->control("owner"), "dad");
    type(form->control("price"), "$20");
    quantity->setFocus();
    // Selecting the "0" makes the typed 3 replace it instead of joining it.
    quantity->selectAll();
    QTest::keyClicks(quantity, "3");
    alt(form, Qt::Key_S);
    // The save closes the form later, from the event loop. Waiting here also ensures that the
    // record is complete before it is read.
    EXPECT_TRUE(eventually([] { return openWindowCount<GadgetForm>() == 0; }));

    const RecordValues stored = this->stored(TableId::Gadgets, "1");
    const TableInfo& gadgets = tableInfo(TableId::Gadgets);
    // Looks columns up by name, so the checks do not depend on their order in the table.
    const auto value = [&](const char* column) { return stored[gadgets.columnIndex(column)]; };
    EXPECT_EQ(value("item"), "O'brien's Drill");
    EXPECT_EQ(value("owner"), "Dad");
    EXPECT_EQ(value("price"), "$20");
    EXPECT_EQ(value("quantity"), "3");
    // Neither date was picked, so both are stored empty instead of as the current day.
    EXPECT_EQ(value("purchased"), "");
    EXPECT_EQ(value("installed"), "");
    EXPECT_EQ(value("batteryid"), "");
    EXPECT_EQ(value("status"), "");
    EXPECT_EQ(value("deleted"), "No");
    EXPECT_EQ(list().rowCount(), 1);
}

TEST_F(GadgetFormTest, EditingKeepsAnUnheldQuantityAndADanglingBatteryAndListsLoansByName)
{
    // The name carries an apostrophe, a character that takes two UTF-16 units and 10,000 letters,
    // so quoting, encoding or length limits would show up when it is read back, matched or saved.
    const QString item = "Bob's " + QString::fromUtf8("🔨 ") + QString(10000, 'x');
    const TableInfo& gadgets = tableInfo(TableId::Gadgets);
    RecordValues gadget = emptyRecord(gadgets);
    gadget[gadgets.columnIndex("item")] = item;
    // A spin box cannot hold this as a number. The form has to show the text and write it back
    // unchanged unless the user alters the quantity.
    gadget[gadgets.columnIndex("quantity")] = "12 boxes";
    gadget[gadgets.columnIndex("batteryid")] = "99"; // that battery was deleted
    gadget[gadgets.columnIndex("status")] = "1";
    ASSERT_TRUE(insertRecord(context.db, gadgets, gadget).ok);
    const TableInfo& lending = tableInfo(TableId::Lending);
    RecordValues loan = emptyRecord(lending);
    // The loan is tied to the gadget by the item name alone, so the history page must match the
    // long text exactly.
    loan[lending.columnIndex("itemname")] = item;
    loan[lending.columnIndex("borrower")] = "Ann";
    ASSERT_TRUE(insertRecord(context.db, lending, loan).ok);
    // The rows were written straight to the database, so the table is shown again before row 0 is
    // opened.
    showTable("Gadgets");

    GadgetForm* form = openEdit<GadgetForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Edit the current gadget's details");
    EXPECT_EQ(text(form, "item"), item);
    EXPECT_EQ(form->control<QSpinBox>("quantity")->text(), "12 boxes");
    EXPECT_EQ(text(form, "batteryid"), "99");
    // No battery has number 99, so the details stay blank while the number itself is kept.
    EXPECT_EQ(batteryText(form, "size"), "");
    EXPECT_EQ(form->control<QLabel>("status")->text(), "On Loan");
    ASSERT_EQ(form->loanHistory()->topLevelItemCount(), 1);
    EXPECT_EQ(form->loanHistory()->topLevelItem(0)->text(0), "Ann");

    // Changes one unrelated field. The save must then write the price and carry the odd quantity,
    // the dangling battery number and the status through untouched.
    type(form->control("price"), "5");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "quantity"), "12 boxes");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "batteryid"), "99");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "item"), item);
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "price"), "5");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "status"), "1");
}

TEST_F(GadgetFormTest, APastedBatteryIsShownSavedAndShownAgainFromItsId)
{
    insert(TableId::Gadgets, {"Torch"});
    showTable("Gadgets");
    GadgetForm* form = openEdit<GadgetForm>(0);
    ASSERT_NE(form, nullptr);
    alt(form, Qt::Key_B);
    auto* lookup = openWindow<BatteryLookup>();
    ASSERT_NE(lookup, nullptr);
    lookup->list()->setCurrentItem(lookup->list()->topLevelItem(0));
    // Pasting puts the number into batteryid and fills the battery details at once, before
    // anything is saved.
    ASSERT_TRUE(lookup->SelectBatteryPasteMode());
    EXPECT_EQ(text(form, "batteryid"), battery);
    EXPECT_EQ(batteryText(form, "brand"), "Duracell");
    EXPECT_EQ(batteryText(form, "lifetime"), "5 Years");
    lookup->closeButton()->click();
    ASSERT_TRUE(eventually([] { return openWindowCount<BatteryLookup>() == 0; }));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "batteryid"), battery);
    ASSERT_TRUE(eventually([] { return openWindowCount<GadgetForm>() == 0; }));

    // The first form is gone by now, so the pointer is set anew. The details shown here were not
    // kept in the gadget's batteryid but are found again through it.
    form = openEdit<GadgetForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(batteryText(form, "size"), "AA");
    EXPECT_EQ(batteryText(form, "manufacturer"), "Duracell Inc");
}

TEST_F(GadgetFormTest, ClearEmptiesEveryPageButKeepsQuantityAndTheBatteryDate)
{
    // Values follow the column order: "4" is the quantity, "01/02/2003" the purchase date and
    // "04/05/2006" the day the battery was installed. The two dates differ so that the kept one
    // can be told from the cleared one.
    insert(TableId::Gadgets,
        {"Torch", "Me", "Tools", "Shed", "", "", "Shop", "4", "9", "01/02/2003", "04/05/2006",
            battery});
    showTable("Gadgets");
    GadgetForm* form = openEdit<GadgetForm>(0);
    ASSERT_NE(form, nullptr);
    // Makes sure the battery details were filled, or their being empty after the clear would prove
    // nothing.
    ASSERT_EQ(batteryText(form, "size"), "AA");
    alt(form, Qt::Key_C);
    EXPECT_EQ(text(form, "item"), "");
    EXPECT_EQ(text(form, "room"), "");
    EXPECT_EQ(text(form, "purchased"), "");
    EXPECT_EQ(text(form, "batteryid"), "");
    EXPECT_EQ(batteryText(form, "size"), "");
    EXPECT_EQ(batteryText(form, "lifetime"), "");
    EXPECT_EQ(form->control<QSpinBox>("quantity")->value(), 4);
    EXPECT_EQ(text(form, "installed"), "04/05/2006");
}

TEST_F(GadgetFormTest, AnInventoryItemIsCopiedWithItsPictureUnderAFreeName)
{
    // Another gadget already owns a different picture of the same name.
    const QByteArray other = writePicture(context.paths.gadgetPictures + "drill.png", Qt::red);
    // Blue against red gives the two files different bytes, so a mix-up or an overwrite can be
    // detected.
    const QByteArray drill = writePicture(context.paths.inventoryPictures + "drill.png", Qt::blue);
    const TableInfo& inventory = tableInfo(TableId::Inventory);
    RecordValues item = emptyRecord(inventory);
    const auto set = [&](const char* column, const QString& value) {
        item[inventory.columnIndex(column)] = value;
    };
    set("itemname", "Drill");
    set("supplier", "Hardware Co");
    set("owner", "Dad");
    set("category", "Tools");
    set("location", "Garage");
    set("boughton", "07/08/2005");
    set("picture", "drill.png");
    ASSERT_TRUE(insertRecord(context.db, inventory, item).ok);

    GadgetForm* form = openAdd<GadgetForm>();
    ASSERT_NE(form, nullptr);
    // Quantity and price are set before the paste to show that copying an inventory item leaves
    // both as they were.
    form->control<QSpinBox>("quantity")->setValue(5);
    form->control<QLineEdit>("price")->setText("9");
    alt(form, Qt::Key_I);
    auto* lookup = openWindow<InventoryLookup>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle(), Prefix + "  Search the inventory list for a gadget");
    // The list starts empty and is filled as the user types: "dr" finds "Drill" without regard to
    // case.
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 0);
    QTest::keyClicks(lookup->searchField(), "dr");
    ASSERT_EQ(lookup->list()->topLevelItemCount(), 1);
    lookup->list()->setCurrentItem(lookup->list()->topLevelItem(0));
    ASSERT_TRUE(lookup->SelectInventoryPasteMode());
    ASSERT_TRUE(lookup->SelectInventoryPasteMode()); // again: the same copy is reused

    EXPECT_EQ(text(form, "item"), "Drill");
    EXPECT_EQ(text(form, "room"), "Garage");
    EXPECT_EQ(text(form, "supplier"), "Hardware Co");
    EXPECT_EQ(text(form, "purchased"), "07/08/2005");
    EXPECT_EQ(form->control<QSpinBox>("quantity")->value(), 5);
    EXPECT_EQ(text(form, "price"), "9");
    // The name "drill.png" is taken in the gadget folder, so the copy gets "-2". The context holds
    // the new name until the save writes it to the record.
    EXPECT_EQ(context.form.pictureFile, "drill-2.png");
    QFile original(context.paths.gadgetPictures + "drill.png");
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), other);
    // Two files, not three, prove that the second paste made no further copy. The listing is
    // sorted by name and "-" comes before ".", hence the order.
    EXPECT_EQ(QDir(context.paths.gadgetPictures).entryList(QDir::Files),
        QStringList({"drill-2.png", "drill.png"}));

    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "picture"), "drill-2.png");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "purchased"), "07/08/2005");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "quantity"), "5");
}

TEST_F(GadgetFormTest, TheInventoryLookupSearchesTheChosenFieldsByItemName)
{
    // The two values are item name and supplier. The rows go in unsorted, so the sorted results
    // below cannot come from insertion order.
    insert(TableId::Inventory, {"Zither", "Music's Shop"});
    insert(TableId::Inventory, {"Amp", "Sound Co"});
    insert(TableId::Inventory, {"Sound Desk", "Music's Shop"});
    GadgetForm* form = openAdd<GadgetForm>();
    ASSERT_NE(form, nullptr);
    InventoryLookup* lookup = form->openInventoryLookup();
    EXPECT_EQ(captionOver(lookup->searchField()), " Search string");
    EXPECT_EQ(captionOver(lookup->fieldSelector()), "Search field");
    const auto names = [&] {
        QStringList texts;
        for (int i = 0; i < lookup->list()->topLevelItemCount(); ++i)
            texts << lookup->list()->topLevelItem(i)->text(0);
        return texts;
    };
    struct Case
    {
        int choice;
        const char* text;
        QStringList expected;
    };
    // Choice 0 searches name and supplier, 1 the name and 2 the supplier. "sound" thus finds both
    // Amp (by "Sound Co") and Sound Desk under 0, but one of them under 1 or 2. "c's s" matches
    // inside "Music's Shop", so the apostrophe must not break the query. No supplier contains "%",
    // yet it finds all three rows, because it acts as a wildcard.
    const Case cases[] = {
        {0, "", {"Amp", "Sound Desk", "Zither"}},
        {0, "sound", {"Amp", "Sound Desk"}},
        {0, "c's s", {"Sound Desk", "Zither"}},
        {1, "sound", {"Sound Desk"}},
        {2, "sound", {"Amp"}},
        {2, "%", {"Amp", "Sound Desk", "Zither"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        lookup->fieldSelector()->setCurrentIndex(test.choice);
        lookup->searchField()->setText(test.text);
        // The explicit call is needed: two cases in a row use "sound", and setting the same text
        // again signals no change.
        lookup->SearchInventoryLookup();
        EXPECT_EQ(names(), test.expected);
    }
    // Choosing another field alone does not search again.
    lookup->fieldSelector()->setCurrentIndex(1);
    EXPECT_EQ(names(), QStringList({"Amp", "Sound Desk", "Zither"}));
}

TEST_F(GadgetFormTest, LookupsServeTheirFormAndCloseWithIt)
{
    insert(TableId::Inventory, {"Drill"});
    GadgetForm* form = openAdd<GadgetForm>();
    ASSERT_NE(form, nullptr);
    // A QPointer turns null when its object is destroyed, which is how the wait below notices that
    // the lookups have gone with their form.
    QPointer<InventoryLookup> lookup = form->openInventoryLookup();
    QPointer<BatteryLookup> batteries = form->openBatteryLookup();
    EXPECT_EQ(lookup->owner(), form);
    EXPECT_EQ(batteries->owner(), form);
    // Asking again brings the open lookup forward instead of a second one.
    EXPECT_EQ(form->openBatteryLookup(), batteries);
    EXPECT_EQ(openWindowCount<BatteryLookup>(), 1);

    form->closeForm();
    ASSERT_TRUE(eventually([&] { return !lookup && !batteries; }));
    // A new form must start blank, with nothing left over from the closed one or its lookups.
    GadgetForm* next = openAdd<GadgetForm>();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(text(next, "item"), "");
    EXPECT_EQ(text(next, "batteryid"), "");
}

TEST_F(GadgetFormTest, TheViewShowsARecordReadOnlyAndLeavesTheFormBehindAlone)
{
    writePicture(context.paths.gadgetPictures + "torch.png", Qt::green);
    insert(TableId::Gadgets,
        {"Torch", "Me", "Tools", "Shed", "", "torch.png", "Shop", "12 boxes", "9", "01/02/2003", "",
            battery, "1"});
    // The lending form holds the form slot while the view is open.
    ASSERT_TRUE(context.form.claim(FormAction::Edit, TableId::Lending, "Edit Lending"));
    // These values act as markers. If the view wrote its own record or picture into the shared
    // slot, the checks at the end would see "1" or "torch.png" instead.
    context.form.editRecord = "4";
    context.form.pictureFile = "";

    // The returned pointer is of the base form type, so the cast below also checks that the gadget
    // table gets a gadget form.
    RecordForm* view = openItemView(window->services(), TableId::Gadgets, "1",
        Prefix + "  This gadget has been borrowed by [Ann]", window.get());
    auto* form = qobject_cast<GadgetForm*>(view);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    EXPECT_EQ(form->windowTitle(), Prefix + "  This gadget has been borrowed by [Ann]");
    EXPECT_EQ(text(form, "item"), "Torch");
    EXPECT_EQ(form->control<QSpinBox>("quantity")->text(), "12 boxes");
    EXPECT_EQ(batteryText(form, "brand"), "Duracell");
    EXPECT_EQ(form->control<QLabel>("status")->text(), ""); // not shown in the view
    for (QPushButton* button : {form->commandButton(FormCommand::Save),
             form->commandButton(FormCommand::Clear), form->commandButton(FormCommand::Picture),
             form->batteryLookupButton(), form->inventoryLookupButton()})
        EXPECT_FALSE(button->isEnabled()) << button->text().toStdString();
    EXPECT_TRUE(form->commandButton(FormCommand::Close)->isEnabled());
    // Shortcuts must be as dead as the buttons. Each would leave a trace: an emptied item, an open
    // battery lookup or a closed form.
    alt(form, Qt::Key_C);
    alt(form, Qt::Key_B);
    alt(form, Qt::Key_S);
    EXPECT_EQ(text(form, "item"), "Torch");
    EXPECT_EQ(openWindowCount<BatteryLookup>(), 0);
    // Calling save directly is refused too, so the protection does not rest on the disabled
    // button.
    EXPECT_FALSE(form->save());
    EXPECT_EQ(context.form.pictureFile, "");

    QTest::keyClick(form, Qt::Key_Escape);
    ASSERT_TRUE(eventually([] { return openWindowCount<GadgetForm>() == 0; }));
    // Closing the view must not release the slot, which still belongs to the lending form with its
    // mode and record.
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Edit Lending");
    EXPECT_EQ(context.form.editRecord, "4");
    EXPECT_EQ(storedField(TableId::Gadgets, "1", "item"), "Torch");
}
