// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/ShoppingForm.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// These tests drive the shopping form through a real main window and database: one types and saves
// a new item, two edit stored ones. The fixture pins an Australian locale before the window
// exists, so dates and money have fixed expected texts. Test data goes straight into the database
// through `purchase`, after which the table is shown again and a row highlighted before `open`
// brings up the edit form.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

class ShoppingFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // Must precede the base set-up, which builds the window, so that nothing in it is created
        // under the machine's own locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::Australia));
        FormFixture::SetUp();
        showTable("Shopping");
    }

    void TearDown() override
    {
        // The windows go first, while the test locale still holds; only then is the default put
        // back for later tests.
        FormFixture::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // Bypasses the form, so prices and totals are stored exactly as given, with or without a "$".
    // A failed insert is not reported here.
    QString purchase(const QString& item, const QString& shop, const QString& boughton,
        const QString& price, const QString& total = {})
    {
        RecordValues record = emptyRecord(tableInfo(TableId::Shopping));
        const auto set = [&](const char* column, const QString& value) {
            record[tableInfo(TableId::Shopping).columnIndex(column)] = value;
        };
        set("item", item);
        set("boughtfrom", shop);
        set("boughton", boughton);
        set("price", price);
        set("total", total);
        set("quantity", "1");
        return insertRecord(context.db, tableInfo(TableId::Shopping), record).record;
    }

    // May return null, after recording a failure, so callers assert on the result before using it.
    // Edit opens the highlighted row, which must be chosen beforehand.
    ShoppingForm* open(FormAction action)
    {
        if (action == FormAction::Add)
            window->SelectAddMode();
        else
            window->SelectEditMode();
        ShoppingForm* form = openWindow<ShoppingForm>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    static QStringList historyColumn(const ShoppingForm* form, int column)
    {
        QStringList texts;
        for (int i = 0; i < form->history()->topLevelItemCount(); ++i)
            texts << form->history()->topLevelItem(i)->text(column);
        return texts;
    }
};

} // namespace

TEST_F(ShoppingFormTest, AddingStartsTodayFiltersMoneyAndStoresWhatWasTyped)
{
    ShoppingForm* form = open(FormAction::Add);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new grocery item to the shopping list");
    EXPECT_EQ(context.form.formMode, "Add shopping");
    // The fixture sets today to 5 March 2009, shown day first.
    EXPECT_EQ(form->control<NoDatePicker>("boughton")->text(), "05/03/2009");
    // Each money field has the locale's symbol before it.
    QWidget* priceRow = form->control<QLineEdit>("price")->parentWidget();
    ASSERT_NE(priceRow->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(priceRow->findChild<QLabel*>()->text(), "$");

    // The trailing space separates the words from the emoji, which is inserted directly because
    // key clicks carry only single Latin-1 characters.
    QTest::keyClicks(form->control<QComboBox>("item")->lineEdit(), "o'brien's oats ");
    form->control<QComboBox>("item")->lineEdit()->insert("\U0001F600");
    QTest::keyClicks(form->control<QComboBox>("boughtfrom")->lineEdit(), "corner shop");
    // The letters are dropped as they are typed, so "$3.5abc0" leaves "$3.50".
    QTest::keyClicks(form->control<QLineEdit>("price"), "$3.5abc0");
    QTest::keyClicks(form->control<QLineEdit>("quantity"), "2x");
    EXPECT_EQ(form->control<QLineEdit>("price")->text(), "$3.50");
    EXPECT_EQ(form->control<QLineEdit>("quantity")->text(), "2");
    QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);

    // The window closing marks the end of the save, so the stored fields are read only after it.
    ASSERT_TRUE(eventually([] { return openWindowCount<ShoppingForm>() == 0; }));
    // Words are capitalised, but the letter after an apostrophe stays small.
    EXPECT_EQ(storedField(TableId::Shopping, "1", "item"), "O'brien's Oats \U0001F600");
    EXPECT_EQ(storedField(TableId::Shopping, "1", "boughtfrom"), "Corner Shop");
    EXPECT_EQ(storedField(TableId::Shopping, "1", "price"), "$3.50");
    EXPECT_EQ(storedField(TableId::Shopping, "1", "boughton"), "05/03/2009");
    EXPECT_EQ(storedField(TableId::Shopping, "1", "deleted"), "No");
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().cellTexts(0).value(5), "$3.50");
}

TEST_F(ShoppingFormTest, EditingListsEveryPurchaseOfTheItemInTheOrderBought)
{
    // Stored out of order, and in an order the "dd/mm/yyyy" texts would sort wrongly.
    purchase("Mum's Jam", "Corner Shop", "01/12/2009", "3.5", "3.50");
    purchase("Mum's Jam", "Market", "02/01/2009", "$2.10", "$2.10");
    purchase("Mum's Jam", "Deli", "15/06/2008", "1234", "");
    // Shares its beginning with "Mum's Jam", so matching by prefix would wrongly list it, and
    // first, given its date.
    purchase("Mum's Jams", "Elsewhere", "01/01/2000", "9");
    purchase("Tea", "Market", "03/03/2009", "4");
    showTable("Shopping");
    // Finds the row by record number, so the test does not depend on the list's sorting.
    const int jamRow = [&] {
        for (int r = 0; r < list().rowCount(); ++r)
            if (list().recordAt(r) == "1")
                return r;
        return -1;
    }();
    window->list().highlightRow(jamRow);

    ShoppingForm* form = open(FormAction::Edit);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Editing Mum's Jam");
    EXPECT_EQ(form->control<NoDatePicker>("boughton")->text(), "01/12/2009");
    EXPECT_EQ(form->control<QLineEdit>("price")->text(), "3.5"); // as stored
    // Sorting the texts would give exactly the reverse: 01/12/2009, 02/01/2009, 15/06/2008.
    EXPECT_EQ(historyColumn(form, 6), QStringList({"15/06/2008", "02/01/2009", "01/12/2009"}));
    EXPECT_EQ(historyColumn(form, 2), QStringList({"Deli", "Market", "Corner Shop"}));
    // The history formats what the price field leaves alone: "1234" becomes "$1,234.00" and "3.5"
    // becomes "$3.50".
    EXPECT_EQ(historyColumn(form, 4), QStringList({"$1,234.00", "$2.10", "$3.50"}));
    // A missing total stays blank instead of turning into a zero amount.
    EXPECT_EQ(historyColumn(form, 5), QStringList({"", "$2.10", "$3.50"}));

    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form->history()->topLevelItemCount(), 0);
    // Clearing leaves the date blank; it does not return to today as in a new record.
    EXPECT_EQ(form->control<NoDatePicker>("boughton")->text(), "");
    EXPECT_EQ(form->control<QComboBox>("item")->currentText(), "");
}

TEST_F(ShoppingFormTest, AnItemBoughtOnceShowsOnlyItself)
{
    // With neither date nor price, the purchase must still appear in its own history.
    purchase("Bread", "Bakery", "", "");
    showTable("Shopping");
    window->list().highlightRow(0);
    ShoppingForm* form = open(FormAction::Edit);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(historyColumn(form, 2), QStringList({"Bakery"}));
    EXPECT_EQ(historyColumn(form, 4), QStringList({""}));
}
