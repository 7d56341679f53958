// SPDX-License-Identifier: GPL-3.0-or-later
// Tab through the record forms: every page is walked in reading order (top to bottom, left to
// right) and then the bottom bar, every control that takes the focus is met once, a date is
// one stop whose parts the arrows walk, and a grid lets Tab go on to the next control.
#include "gui/forms/FormRegistry.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecipeForm.h"
#include "gui/forms/TabOrder.h"
#include "gui/widgets/EditableGrid.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/FormFixture.h"
#include "support/TabWalk.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <ostream>

using namespace quorvex;
using namespace quorvex::test;

namespace {

void pressTab()
{
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

class TabOrder : public FormFixture, public ::testing::WithParamInterface<RecordFormEntry>
{
};

// The forms the registry does not open for adding.
class FormTabOrder : public FormFixture
{
};

} // namespace

TEST_P(TabOrder, EveryPageIsWalkedInReadingOrderThenTheBottomBar)
{
    RecordForm* form = GetParam().openAdd(window->services());
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    // Dates with a date set show both their stops.
    for (NoDatePicker* date : form->findChildren<NoDatePicker*>())
        date->setDate(QDate(2009, 3, 5));
    expectEveryPageInReadingOrder(form, pressTab);
}

INSTANTIATE_TEST_SUITE_P(
    EveryForm, TabOrder, ::testing::ValuesIn(recordForms().begin(), recordForms().end()), formName);

TEST_F(FormTabOrder, TheLendingFormIsWalkedInReadingOrderToo)
{
    RecordValues book = emptyRecord(tableInfo(TableId::Books));
    book[tableInfo(TableId::Books).columnIndex("title")] = "Tales";
    ASSERT_TRUE(insertRecord(context.db, tableInfo(TableId::Books), book).ok);
    showTable("Books");
    window->list().highlightRow(0);
    window->lendAction()->trigger();
    auto* form = openWindow<LendingForm>();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    expectEveryPageInReadingOrder(form, pressTab);
}

namespace {

// A small window of its own: a field, the control under test, a button.
class TabThrough : public ::testing::Test
{
protected:
    void place(QWidget* control)
    {
        auto* layout = new QVBoxLayout(&window);
        before = new QLineEdit(&window);
        after = new QPushButton("After", &window);
        layout->addWidget(before);
        layout->addWidget(control);
        layout->addWidget(after);
        keepTabOrderAsRead(&window);
        window.show();
        ASSERT_TRUE(activated(&window));
    }

    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    QWidget window;
    QLineEdit* before = nullptr;
    QPushButton* after = nullptr;
};

} // namespace

TEST_F(TabThrough, ADateIsOneStopWhoseDayMonthAndYearTheArrowsWalk)
{
    auto* picker = new NoDatePicker;
    place(picker);
    picker->setDate(QDate(2009, 3, 5));
    QDateEdit* date = picker->dateEdit();

    before->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), picker->checkBox());
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), date);
    ASSERT_TRUE(eventually([&] { return date->currentSection() == QDateTimeEdit::DaySection; }));

    // The arrows go from part to part, each selected whole, and stop at the ends.
    const QList<QDateTimeEdit::Section> walked{
        QDateTimeEdit::MonthSection, QDateTimeEdit::YearSection, QDateTimeEdit::YearSection};
    for (const QDateTimeEdit::Section section : walked) {
        press(Qt::Key_Right);
        EXPECT_EQ(date->currentSection(), section);
        EXPECT_EQ(date->findChild<QLineEdit*>()->selectedText(), date->sectionText(section));
    }
    press(Qt::Key_Left);
    EXPECT_EQ(date->currentSection(), QDateTimeEdit::MonthSection);
    press(Qt::Key_Left);
    press(Qt::Key_Left);
    EXPECT_EQ(date->currentSection(), QDateTimeEdit::DaySection);

    // Typed over, a part takes the digits; Tab then leaves the date from any part.
    QTest::keyClicks(date, "12");
    EXPECT_EQ(picker->text(), "12/03/2009");
    press(Qt::Key_Right);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), date);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), picker->checkBox());

    // Without a date, the check box is the date's only stop.
    picker->clearDate();
    before->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
}

TEST_F(TabThrough, TabLeavesAGridFromACellAndFromAnOpenEditorKeepingWhatWasTyped)
{
    auto* grid = new EditableGrid({"Item", "Price"});
    grid->setRowTexts({{"Milk", "2.50"}}, 3);
    place(grid);

    before->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setCurrentCell(0, 0);
    press(Qt::Key_Down);
    press(Qt::Key_Right);
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 1);
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    press(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), grid);

    // F2 opens the cell's editor; Tab keeps the text and goes on.
    press(Qt::Key_F2);
    ASSERT_TRUE(grid->isEditing());
    QTest::keyClicks(QApplication::focusWidget(), "3.10");
    press(Qt::Key_Tab);
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(grid->item(1, 1)->text(), "3.10");
    EXPECT_EQ(QApplication::focusWidget(), after);

    // Shift+Tab from an editor goes back the same way.
    ASSERT_TRUE(grid->editCell(2, 0));
    QTest::keyClicks(QApplication::focusWidget(), "Honey");
    press(Qt::Key_Backtab);
    EXPECT_EQ(grid->item(2, 0)->text(), "Honey");
    EXPECT_EQ(QApplication::focusWidget(), before);
}

TEST_F(FormTabOrder, TheRecipeShoppingListLetsTabReachItsAddButton)
{
    RecordForm* form = openRecordForm<RecipeForm>(window->services(), FormAction::Add);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    auto* list = form->control<EditableGrid>("shopping");
    ASSERT_NE(list, nullptr);
    auto* tabs = form->findChild<QTabWidget*>();
    tabs->setCurrentIndex(tabs->indexOf(list->parentWidget()->parentWidget()));
    list->appendRow({"Flour", "", "", "", "", ""});

    list->setFocus(Qt::TabFocusReason);
    list->setCurrentCell(0, 0);
    QTest::keyClick(list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), form->control("addShoppingItem"));
}
