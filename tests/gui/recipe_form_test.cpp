// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecipeForm.h"
#include "gui/forms/RecipeShoppingTab.h"
#include "gui/lookups/ShoppingLookup.h"
#include "gui/widgets/EditableGrid.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Works the recipe form, its ingredient and shopping grids and the purchase lookup with keys and
// mouse, then reads the stored record back. SetUp saves three recipes, so a recipe added in a test
// becomes record 4. The usual path is to open a form, fill its fields and cells, save with Alt+S,
// wait for the form to close and only then read the database. Ingredients and shopping are each
// held in one text column, with bars between fields and tildes between rows, and the checks
// compare that raw text to show that nothing is lost.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

// Reads column 0 through the model, so views of different types can be passed. The order is kept,
// which lets a test check both the sorting and where a moved entry lands.
QStringList texts(const QAbstractItemView* list)
{
    QStringList all;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        all << list->model()->index(i, 0).data().toString();
    return all;
}

// Double-clicks a row of a list as the mouse does.
void doubleClickRow(QAbstractItemView* list, int row)
{
    const QModelIndex index = list->model()->index(row, 0);
    // visualRect is in viewport coordinates, so a row out of view has to be scrolled in first or
    // the clicks would miss it.
    list->scrollTo(index);
    const QPoint at = list->visualRect(index).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

class RecipeFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // Set before the fixture starts, so that it is in force when the windows are made: the
        // tests expect a dollar sign, a decimal point and a comma between thousands.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        FormFixture::SetUp();
        recipe("Pea Soup", "Soup", "");
        recipe("Damper", "Bread", "");
        recipe("Pavlova", "Dessert", "");
        showTable("Recipes");
    }

    void TearDown() override
    {
        FormFixture::TearDown();
        // The default locale belongs to the whole process, so it goes back to the system's for
        // tests that run later, once the fixture is down.
        QLocale::setDefault(QLocale::system());
    }

    // Writes to the database without going through the form, so a test can store rows the form
    // would not produce, such as an ingredient with no bar. Returns the record key that openEditOf
    // takes.
    QString recipe(const QString& title, const QString& category, const QString& ingredients,
        const QString& shopping = {}, const QString& ecategory = {})
    {
        RecordValues values = emptyRecord(tableInfo(TableId::Recipes));
        const auto set = [&](const char* column, const QString& value) {
            values[tableInfo(TableId::Recipes).columnIndex(column)] = value;
        };
        set("title", title);
        set("category", category);
        set("ingredients", ingredients);
        set("shopping", shopping);
        set("ecategory", ecategory);
        return insertRecord(context.db, tableInfo(TableId::Recipes), values).record;
    }

    // Purchases are numbered from 1 in the order of the calls; the price test counts on this when
    // it dates records 1 and 2. The price is passed on as written, with or without a dollar sign.
    void purchase(
        const QString& item, const QString& brand, const QString& shop, const QString& price)
    {
        RecordValues values = emptyRecord(tableInfo(TableId::Shopping));
        const auto set = [&](const char* column, const QString& value) {
            values[tableInfo(TableId::Shopping).columnIndex(column)] = value;
        };
        set("item", item);
        set("brand", brand);
        set("boughtfrom", shop);
        set("price", price);
        ASSERT_TRUE(insertRecord(context.db, tableInfo(TableId::Shopping), values).ok);
    }

    void saveAndWait(RecipeForm* form)
    {
        QTest::keyClick(form, Qt::Key_S, Qt::AltModifier);
        // A saved form closes, so a count of zero is the sign of success; a form that stays open
        // fails here with its message. No other recipe form may be open, and the pointer must not
        // be used afterwards.
        ASSERT_TRUE(eventually([] { return openWindowCount<RecipeForm>() == 0; }))
            << messageField().toStdString();
    }

    static void doubleClickCell(EditableGrid* grid, int row, int column)
    {
        grid->window()->activateWindow();
        const QModelIndex index = grid->model()->index(row, column);
        grid->scrollTo(index);
        doubleClickAt(grid, grid->visualRect(index).center());
    }

    // The events a window system delivers for a double click: press, release, press, double
    // click, release.
    static void doubleClickAt(EditableGrid* grid, QPoint point)
    {
        QWidget* viewport = grid->viewport();
        QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
        QTest::mousePress(viewport, Qt::LeftButton, {}, point);
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, point, viewport->mapToGlobal(point),
            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &doubleClick);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, point);
    }

    static QLineEdit* cellEditor(EditableGrid* grid)
    {
        // An editor that has just been closed can linger as a hidden child until it is deleted, so
        // only a visible one counts. Null means that no cell is being edited.
        for (QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            if (editor->isVisible())
                return editor;
        return nullptr;
    }

    // An editor on a hidden page is not visible and cellEditor would not find it, so tests call
    // this before typing into cells. A title that matches no tab leaves the page as it is.
    static void showPage(RecipeForm* form, const QString& title)
    {
        auto* tabs = form->findChild<QTabWidget*>();
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->tabText(i) == title)
                tabs->setCurrentIndex(i);
    }

    // Types into a cell and ends the edit with Return.
    static void typeIntoCell(EditableGrid* grid, int row, int column, const QString& text)
    {
        ASSERT_TRUE(grid->editCell(row, column));
        QLineEdit* editor = cellEditor(grid);
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        // Short text goes in key by key, so that characters refused during typing meet that check.
        // Long text, such as the 10,000 letters of one test, is inserted at once, as so many key
        // events would be slow.
        if (text.size() < 100)
            QTest::keyClicks(editor, text);
        else
            editor->insert(text);
        QTest::keyClick(editor, Qt::Key_Return);
        ASSERT_TRUE(eventually([grid] { return !grid->isEditing(); }));
    }

    static QString cell(const QTableWidget* grid, int row, int column)
    {
        return grid->item(row, column) ? grid->item(row, column)->text() : QString();
    }
};

} // namespace

TEST_F(RecipeFormTest, ARecipeTypedWithIngredientsAndCategoriesComesBackIntact)
{
    RecipeForm* form = openAdd<RecipeForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new recipe item to the recipe database");
    QStringList pages;
    for (int i = 0; i < form->findChild<QTabWidget*>()->count(); ++i)
        pages << form->findChild<QTabWidget*>()->tabText(i);
    EXPECT_EQ(pages,
        QStringList({"Recipe details", "Ingredients list", "Instructions", "Nutritional info",
            "Picture", "Comments", "Shopping list"}));
    EXPECT_EQ(form->control<NoDatePicker>("addedon")->text(), "05/03/2009");
    EXPECT_EQ(texts(form->availableCategories()), QStringList({"Bread", "Dessert", "Soup"}));
    EXPECT_EQ(form->ingredients()->rowCount(), 25);

    QTest::keyClicks(form->control<QLineEdit>("title"), "o'brien's stew ");
    // keyClicks sends one Latin-1 character at a time, so the emoji has to be inserted. It also
    // keeps the typed space from being the last character.
    form->control<QLineEdit>("title")->insert("\U0001F600");
    QTest::keyClicks(form->control<QComboBox>("category")->lineEdit(), "main|s~");
    EXPECT_EQ(form->control<QComboBox>("category")->currentText(), "Mains");

    // Double clicks move categories across; a case twin is refused.
    doubleClickRow(form->availableCategories(), 2);
    // Soup left from the end, so row 0 is still Bread. Moved entries go to the end of the other
    // list: Bread later comes back after Dessert, not in its alphabetical place.
    doubleClickRow(form->availableCategories(), 0);
    EXPECT_EQ(texts(form->extraCategories()), QStringList({"Soup", "Bread"}));
    EXPECT_EQ(texts(form->availableCategories()), QStringList({"Dessert"}));
    doubleClickRow(form->extraCategories(), 1);
    EXPECT_EQ(texts(form->availableCategories()), QStringList({"Dessert", "Bread"}));
    // A category that is back among the available ones is not listed twice.
    form->extraCategories()->addItem("Dessert");
    doubleClickRow(form->extraCategories(), 1);
    EXPECT_EQ(texts(form->availableCategories()), QStringList({"Dessert", "Bread"}));
    form->extraCategories()->addItem("dessert");
    // Dessert differs only in case from the "dessert" just added, so it is not moved across and
    // the list stays at two.
    doubleClickRow(form->availableCategories(), 0);
    EXPECT_EQ(texts(form->extraCategories()), QStringList({"Soup", "dessert"}));

    EditableGrid* grid = form->ingredients();
    showPage(form, "Ingredients list");
    typeIntoCell(grid, 0, 0, "Flour|~");
    typeIntoCell(grid, 0, 1, "2 cups");
    typeIntoCell(grid, 24, 1, QString(10000, 'x'));
    EXPECT_EQ(cell(grid, 0, 0), "Flour"); // the separators were refused
    saveAndWait(form);

    const QString stored = storedField(TableId::Recipes, "4", "ingredients");
    EXPECT_TRUE(stored.startsWith("Flour|2 cups~|~")) << stored.toStdString();
    // The 25 rows are joined by 24 tildes, with none after the last. An empty row is stored as a
    // bare bar, so filled rows keep their places when the recipe is opened again.
    EXPECT_EQ(stored.count('~'), 24);
    EXPECT_TRUE(stored.endsWith("|" + QString(10000, 'x')));
    EXPECT_EQ(storedField(TableId::Recipes, "4", "ecategory"), "Soup|dessert");
    EXPECT_EQ(storedField(TableId::Recipes, "4", "title"), "O'brien's stew \U0001F600");
    EXPECT_EQ(storedField(TableId::Recipes, "4", "deleted"), "No");

    form = openEditOf<RecipeForm>("4");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Editing O'brien's stew \U0001F600");
    // Stored as "Soup|dessert", in the order they were added, but shown sorted with case set
    // aside.
    EXPECT_EQ(texts(form->extraCategories()), QStringList({"dessert", "Soup"}));
    EXPECT_EQ(cell(form->ingredients(), 0, 0), "Flour");
    EXPECT_EQ(cell(form->ingredients(), 0, 1), "2 cups");
    EXPECT_EQ(cell(form->ingredients(), 24, 1), QString(10000, 'x'));
}

TEST_F(RecipeFormTest, FortyIngredientRowsAndOddRowsSurviveOpenAndSave)
{
    QStringList rows;
    for (int i = 1; i <= 40; ++i)
        rows << QString("Item %1|%1 g").arg(i);
    // The fourth row has no bar, and the last one ends in one too many: "Item 40|40 g|". A row is
    // split at its first bar, so the second cell of that last row shows "40 g|".
    rows[3] = "no bar";
    const QString stored = rows.join('~') + "|";
    const QString record = recipe("Big Feast", "Mains", stored, "Milk|Farm|Shop|3|$2.10|n~B|x");
    RecipeForm* form = openEditOf<RecipeForm>(record);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->ingredients()->rowCount(), 40);
    EXPECT_EQ(cell(form->ingredients(), 39, 0), "Item 40");
    EXPECT_EQ(cell(form->ingredients(), 39, 1), "40 g|");
    EXPECT_EQ(form->shoppingTab()->list()->rowCount(), 2);
    // Only another field is changed, so the text behind both grids must be stored exactly as it
    // was, with the missing bar, the extra bar and the short shopping row "B|x".
    QTest::keyClicks(form->control<QLineEdit>("serves"), "4");
    saveAndWait(form);
    EXPECT_EQ(storedField(TableId::Recipes, record, "ingredients"), stored);
    EXPECT_EQ(storedField(TableId::Recipes, record, "shopping"), "Milk|Farm|Shop|3|$2.10|n~B|x");
    EXPECT_EQ(storedField(TableId::Recipes, record, "serves"), "4");

    // Changing one cell writes every row back, the separators in their places.
    form = openEditOf<RecipeForm>(record);
    ASSERT_NE(form, nullptr);
    showPage(form, "Ingredients list");
    typeIntoCell(form->ingredients(), 0, 1, "1 kg");
    saveAndWait(form);
    QString expected = stored;
    // Now the text is built from the cells again. The row without a bar gains one in front of its
    // empty second cell, while the extra bar of the last row is part of its cell and stays.
    expected.replace("Item 1|1 g~", "Item 1|1 kg~").replace("~no bar~", "~no bar|~");
    EXPECT_EQ(storedField(TableId::Recipes, record, "ingredients"), expected);
}

TEST_F(RecipeFormTest, GridCellsEditInPlaceOnlyWhereACellIsShown)
{
    RecipeForm* form = openAdd<RecipeForm>();
    ASSERT_NE(form, nullptr);
    showPage(form, "Shopping list");
    RecipeShoppingTab* tab = form->shoppingTab();
    EditableGrid* grid = tab->list();
    grid->appendRow({"Milk", "Farm", "Shop", "3", "$2.00", "a note that is long"});
    grid->appendRow({"Tea", "", "", "", "$1.00", ""});
    tab->GetShoppingTotal();
    EXPECT_EQ(tab->totalField()->text(), "3.00");

    // A double click opens the editor; Escape gives the cell back as it was.
    doubleClickCell(grid, 0, 0);
    QLineEdit* editor = cellEditor(grid);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Milk");
    // Nothing is selected: what is typed goes after the text.
    EXPECT_FALSE(editor->hasSelectedText());
    EXPECT_EQ(editor->cursorPosition(), 4);
    QTest::keyClicks(editor, " and honey");
    EXPECT_EQ(editor->text(), "Milk and honey");
    QTest::keyClick(editor, Qt::Key_Escape);
    EXPECT_EQ(cell(grid, 0, 0), "Milk");
    EXPECT_TRUE(form->isVisible()); // Escape ended the edit, not the form

    // Leaving the editor keeps what was typed.
    ASSERT_TRUE(grid->editCell(0, 1));
    cellEditor(grid)->selectAll();
    QTest::keyClicks(cellEditor(grid), "Dairy Farm");
    tab->totalField()->setFocus();
    ASSERT_TRUE(eventually([grid] { return !grid->isEditing(); }));
    EXPECT_EQ(cell(grid, 0, 1), "Dairy Farm");

    // The first column's divider cannot be dragged; the others can.
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(1), QHeaderView::Interactive);

    // Below the last row, and the hidden record column, open nothing.
    doubleClickAt(grid, QPoint(10, grid->visualRect(grid->model()->index(1, 0)).bottom() + 20));
    EXPECT_FALSE(grid->isEditing());
    EXPECT_FALSE(grid->editCell(0, 6));
    EXPECT_FALSE(grid->editCell(5, 0));

    // The last column, partly out of view, is scrolled in before its editor opens.
    grid->setFixedWidth(300);
    // The narrower width has to reach the layout before the scroll bar has a range to move in.
    QApplication::processEvents();
    grid->horizontalScrollBar()->setValue(0);
    ASSERT_TRUE(grid->editCell(0, 5));
    const QRect shown = grid->visualRect(grid->model()->index(0, 5));
    EXPECT_GE(shown.left(), 0);
    EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
    QTest::keyClick(cellEditor(grid), Qt::Key_Escape);

    // A typed price takes the currency form and the total follows.
    typeIntoCell(grid, 1, 4, "3.5");
    EXPECT_EQ(cell(grid, 1, 4), "$3.50");
    EXPECT_EQ(tab->totalField()->text(), "5.50");
    // The dollar sign and the comma are read as part of the number: 1,000.00 plus the 2.00 of the
    // first row gives 1,002.00.
    typeIntoCell(grid, 1, 4, "$1,000");
    EXPECT_EQ(cell(grid, 1, 4), "$1,000.00");
    EXPECT_EQ(tab->totalField()->text(), "1,002.00");
    // Only the price column is formatted.
    typeIntoCell(grid, 1, 0, "3.5");
    EXPECT_EQ(cell(grid, 1, 0), "3.5");
}

TEST_F(RecipeFormTest, TheLookupSendsPurchasesAndTheListDeletesThem)
{
    purchase("O'Hara's Oats", "Uncle Toby", "Corner Shop", "2.10");
    purchase("Milk", "Farm", "Market", "$1.50");
    purchase("Tea", "Bushells", "O'Connor's", "4");
    RecipeForm* form = openAdd<RecipeForm>();
    ASSERT_NE(form, nullptr);
    showPage(form, "Ingredients list");
    typeIntoCell(form->ingredients(), 0, 0, "Oats");
    QTest::keyClick(form, Qt::Key_A, Qt::AltModifier);
    ShoppingLookup* lookup = openWindow<ShoppingLookup>();
    ASSERT_NE(lookup, nullptr);
    EXPECT_EQ(lookup->windowTitle(), Prefix + "  Search the shopping list");
    EXPECT_EQ(messageField(), "Information: " + Prefix + "  Search the shopping list");
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 3);
    EXPECT_EQ(lookup->ingredients()->rowCount(), 21);
    EXPECT_EQ(lookup->ingredients()->item(0, 0)->text(), "Oats");
    EXPECT_EQ(lookup->splitter()->sizes().value(0), 405);
    EXPECT_EQ(captionOver(lookup->searchField()), " Search string");
    EXPECT_EQ(captionOver(lookup->fieldSelector()), "Search field");

    // An apostrophe finds its purchases in every searched field.
    QTest::keyClicks(lookup->searchField(), "'");
    // The apostrophe stands in the item of one purchase and in the shop of another, O'Connor's.
    // Milk has none and drops out.
    ASSERT_EQ(lookup->list()->topLevelItemCount(), 2);
    EXPECT_EQ(lookup->list()->topLevelItem(0)->text(0), "O'Hara's Oats");
    EXPECT_EQ(lookup->list()->topLevelItem(0)->text(4), "$2.10");
    lookup->fieldSelector()->setCurrentIndex(1); // item name: no new search yet
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 2);
    lookup->searchField()->clear();
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 3);

    // The full list is in item order, so rows 0 and 1 are Milk at $1.50 and O'Hara's Oats at
    // $2.10, which add up to 3.60.
    for (int row : {0, 1}) {
        lookup->list()->setCurrentItem(lookup->list()->topLevelItem(row));
        EXPECT_TRUE(lookup->SendShoppingToRecipe());
    }
    RecipeShoppingTab* tab = form->shoppingTab();
    ASSERT_EQ(tab->list()->rowCount(), 2);
    EXPECT_EQ(tab->totalField()->text(), "3.60");
    EXPECT_TRUE(lookup->isVisible());

    tab->list()->selectRow(0);
    // The lookup is still open and may hold the focus, so the form is made active before its Alt+D
    // shortcut is sent.
    ASSERT_TRUE(activated(form));
    QTest::keyClick(form, Qt::Key_D, Qt::AltModifier);
    ASSERT_EQ(tab->list()->rowCount(), 1);
    EXPECT_EQ(cell(tab->list(), 0, 0), "O'Hara's Oats");
    EXPECT_EQ(tab->totalField()->text(), "2.10");

    // Closing the lookup leaves the form as it was.
    lookup->closeWindow();
    ASSERT_TRUE(eventually([] { return openWindowCount<ShoppingLookup>() == 0; }));
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Add recipe");
    QTest::keyClicks(form->control<QLineEdit>("title"), "Porridge");
    saveAndWait(form);
    // The two bars together enclose a field the purchase left blank. The empty last field still
    // gets its bar before the closing tilde.
    EXPECT_EQ(storedField(TableId::Recipes, "4", "shopping"),
        "O'Hara's Oats|Uncle Toby|Corner Shop||$2.10|~");
}

TEST_F(RecipeFormTest, ClearEmptiesTheListsAndRefillsTheGrid)
{
    const QString record = recipe("Stew", "Mains", "Beef|1 kg", "Milk|Farm|Shop|3|2.10|n~", "Soup");
    RecipeForm* form = openEditOf<RecipeForm>(record);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shoppingTab()->totalField()->text(), "2.10");
    EXPECT_EQ(cell(form->shoppingTab()->list(), 0, 4), "$2.10");
    QTest::keyClick(form, Qt::Key_C, Qt::AltModifier);
    EXPECT_EQ(form->extraCategories()->count(), 0);
    EXPECT_EQ(form->availableCategories()->model()->rowCount(), 0);
    EXPECT_EQ(form->shoppingTab()->list()->rowCount(), 0);
    EXPECT_EQ(form->shoppingTab()->totalField()->text(), "");
    // Clearing leaves 22 blank rows, not the 25 a new form opens with. The total above is blank as
    // well, not 0.00.
    EXPECT_EQ(form->ingredients()->rowCount(), 22);
    EXPECT_EQ(cell(form->ingredients(), 0, 0), "");
}

TEST_F(RecipeFormTest, LatestPricesCostTheListAndShowWhereEachPriceCameFrom)
{
    purchase("Milk", "Farm", "Market", "1.80");
    purchase("Milk", "Farm", "Corner Shop", "$2.10");
    // The dates are text with the day first. Compared as text, 28/12/2009 would come after
    // 02/01/2010, so the newer price is found only when they are compared as dates.
    ASSERT_TRUE(context.db.exec("UPDATE shopping SET boughton='28/12/2009' WHERE record=1"));
    ASSERT_TRUE(context.db.exec("UPDATE shopping SET boughton='02/01/2010' WHERE record=2"));
    // Neither purchase of Milk was made at Old Shop, so a price found for it shows that the shop
    // need not match. Vanilla has no purchase at all.
    const QString record
        = recipe("Custard", "Dessert", "", "Milk|Farm|Old Shop||$1.00|~Vanilla|Queen|||$5.00|~");
    RecipeForm* form = openEditOf<RecipeForm>(record);
    ASSERT_NE(form, nullptr);
    QTest::keyClicks(form->control<QLineEdit>("serves"), "4");
    RecipeShoppingTab* tab = form->shoppingTab();
    EXPECT_EQ(tab->totalField()->text(), "6.00");
    EXPECT_EQ(tab->perServing()->text(), "Per serving: $1.50");

    tab->refreshButton()->click();
    EXPECT_EQ(cell(tab->list(), 0, 4), "$2.10");
    EXPECT_EQ(cell(tab->list(), 1, 4), "$5.00"); // never bought: kept and marked
    EXPECT_EQ(tab->list()->item(1, 4)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(tab->totalField()->text(), "7.10");
    // The new 2.10 and the kept 5.00 make 7.10; divided by 4 servings that is 1.775, which is
    // shown as 1.78.
    EXPECT_EQ(tab->perServing()->text(), "Per serving: $1.78");
    EXPECT_EQ(tab->costDetails()->text(),
        "Milk: $2.10 at Corner Shop on 02/01/2010\nVanilla: no purchase");
    saveAndWait(form);
    // Only the price is renewed: the saved row still names Old Shop, although the new price came
    // from Corner Shop.
    EXPECT_EQ(storedField(TableId::Recipes, record, "shopping"),
        "Milk|Farm|Old Shop||$2.10|~Vanilla|Queen|||$5.00|~");
}
