// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/StatusLabel.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvex;

// Drives the field helpers and two small widgets with simulated keys and mouse clicks, then reads
// back text, caret, date or colour. The recasing tests set typed or picked text, which is recased,
// against text set by the program, which stays as stored. The date picker tests treat the widget
// as a date plus an unread text, where picking or clearing a date drops that text. Each test
// builds its own widgets, so no state passes between tests.
TEST(RecaseAsTyped, WordsAreCapitalisedAndTheCaretStaysAtTheTypingPosition)
{
    QLineEdit field;
    recaseAsTyped(&field, MixedStringCase);
    QTest::keyClicks(&field, "john mcDonald");
    EXPECT_EQ(field.text(), "John McDonald");
    // Position 5 lies just before the "M". Typing "q r" there gives "Q", a space and "R", so the
    // caret ends at 5 + 3 = 8 rather than jumping to the end when the text is rewritten.
    field.setCursorPosition(5);
    QTest::keyClicks(&field, "q r");
    EXPECT_EQ(field.text(), "John Q RMcDonald");
    EXPECT_EQ(field.cursorPosition(), 8);

    // Text the program puts in is shown as stored.
    field.setText("o'brien lower");
    EXPECT_EQ(field.text(), "o'brien lower");

    QLineEdit first;
    recaseAsTyped(&first, StringFirstUpper);
    QTest::keyClicks(&first, "apple pie");
    EXPECT_EQ(first.text(), "Apple pie");
}

TEST(RecaseAsTyped, EditableCombosRecaseTheirEditPartOnly)
{
    // The combo has no parent here, so the test owns it and deletes it at the end.
    QComboBox* combo = makeEditableCombo();
    recaseAsTyped(combo, MixedComboCase);
    combo->addItems({"lower case item"});
    combo->setEditText("");
    QTest::keyClicks(combo->lineEdit(), "alkaline cell");
    EXPECT_EQ(combo->currentText(), "Alkaline Cell");
    EXPECT_EQ(combo->itemText(0), "lower case item");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 1); // Enter adds nothing to the list
    delete combo;
}

TEST(RecaseAsTyped, AnEntryPickedFromTheListIsRecasedInTheEditPart)
{
    QComboBox* combo = makeEditableCombo();
    recaseAsTyped(combo, MixedComboCase);
    combo->addItems({"lithium", "alkaline cell"});
    combo->setEditText("");
    combo->show();
    // The popup and its mouse click need a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(combo));

    // Picked with the mouse from the drop-down list.
    combo->showPopup();
    QAbstractItemView* list = combo->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The rectangle is in viewport coordinates, which is why the click goes to the viewport and
    // not to the list itself.
    const QRect second = list->visualRect(combo->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(combo->currentText(), "Alkaline Cell");
    // "Alkaline Cell" has 8 + 1 + 4 = 13 characters, so the caret stands at the end after the
    // recasing.
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 13);
    EXPECT_EQ(combo->itemText(1), "alkaline cell"); // the list keeps the stored value

    // Stepped to with the arrow keys of the closed combo.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Up);
    EXPECT_EQ(combo->currentText(), "Lithium");

    // Chosen by the program (a loaded record): shown as stored.
    combo->setCurrentIndex(1);
    EXPECT_EQ(combo->currentText(), "alkaline cell");
    delete combo;
}

TEST(FilteredFields, OnlyTheAllowedCharactersStay)
{
    QLineEdit phone;
    allowOnly(&phone, AllowedChars::Phone);
    // The space and the "a" are dropped, while brackets, hyphen and digits stay.
    QTest::keyClicks(&phone, "(03) 9555-12a34");
    EXPECT_EQ(phone.text(), "(03)9555-1234");

    QLineEdit pages;
    digitsOnly(&pages);
    QTest::keyClicks(&pages, "1x2 3");
    EXPECT_EQ(pages.text(), "123");
    pages.setCursorPosition(1);
    // An insertion is filtered as well: of "a9b" only the 9 survives between "1" and "23", and the
    // caret moves on by one, not by three.
    pages.insert("a9b");
    EXPECT_EQ(pages.text(), "1923");
    EXPECT_EQ(pages.cursorPosition(), 2);
}

TEST(NoDatePicker, HoldsADateOrNoneAndKeepsAStoredTextItCannotRead)
{
    NoDatePicker picker;
    EXPECT_FALSE(picker.hasDate());
    EXPECT_EQ(picker.text(), "");
    EXPECT_FALSE(picker.dateEdit()->isEnabled());
    EXPECT_EQ(picker.dateEdit()->displayFormat(), "dd/MM/yyyy");

    picker.setText("31/12/1999");
    EXPECT_TRUE(picker.hasDate());
    EXPECT_EQ(picker.date(), QDate(1999, 12, 31));
    EXPECT_EQ(picker.text(), "31/12/1999");

    // Shown beside the box and read back as stored, until a date is picked or cleared.
    for (const QString unread : {"1999", "1/2/2003", "2003-02-01", "31/02/2020", "05/03/2009 "}) {
        // The five texts fail in different ways: a lone year, single digits, another order, a day
        // that does not exist and a trailing space. Reading is strict, so none is turned into a
        // date that a later save would write over the stored text.
        picker.setText(unread);
        EXPECT_FALSE(picker.hasDate()) << unread.toStdString();
        EXPECT_EQ(picker.text(), unread);
        EXPECT_EQ(picker.checkBox()->text(), unread);
    }
    picker.clearDate();
    EXPECT_EQ(picker.text(), "");
    EXPECT_EQ(picker.checkBox()->text(), "");

    picker.setText("ab/cd/efgh");
    // Ticking the box enables the date edit, and the date set next replaces the unread text in
    // both places.
    picker.checkBox()->click();
    picker.dateEdit()->setDate(QDate(2009, 3, 7));
    EXPECT_EQ(picker.text(), "07/03/2009");
    EXPECT_EQ(picker.checkBox()->text(), "");
}

TEST(AdjustSpin, ShowsThePlainValue)
{
    QSpinBox spin;
    spin.setRange(0, 100000);
    // Four digits are enough for a group separator to appear, so "1234" shows that there is none.
    spin.setValue(1234);
    AdjustSpin(&spin);
    EXPECT_EQ(spin.text(), "1234");
}

TEST(StatusLabel, ShowsTheWordInItsColourAndReadsBackTheCode)
{
    QLabel label;
    SetFormLoanStatusField("2", &label);
    EXPECT_EQ(label.text(), "Returned");
    EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(202, 9, 25));
    EXPECT_EQ(formLoanStatusCode(&label), "2");
    // An emptied label gives an empty code, not the one set before.
    label.clear();
    EXPECT_EQ(formLoanStatusCode(&label), "");
}

TEST(NoDatePicker, AWholeDateCanBeTypedAfterClickingIntoIt)
{
    NoDatePicker picker;
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    picker.checkBox()->click();
    QDateEdit* edit = picker.dateEdit();
    // A click at the right end would put the cursor into the year.
    for (const auto& [typed, date] : {std::pair{"27/03/2007", "27/03/2007"},
             {"27032007", "27/03/2007"}, {"1/2/2003", "01/02/2003"}}) {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 30, edit->height() / 2));
        // Lets events queued by the click run before the first key arrives.
        QTest::qWait(10);
        // The same picker is used for the three inputs, so each must overwrite the date before it.
        // In "1/2/2003" the slash ends a section after one digit.
        QTest::keyClicks(edit, typed);
        EXPECT_EQ(picker.text(), date) << typed;
    }
}
