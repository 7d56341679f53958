// SPDX-License-Identifier: GPL-3.0-or-later
// Tab through every record form with the key sent as the display sends it: every page in
// reading order, then the bottom bar, each control that takes the focus met once.
#include "DesktopFixture.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecordForm.h"
#include "gui/widgets/NoDatePicker.h"
#include "support/TabWalk.h"

#include <QAction>
#include <ostream>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Presses Tab on the display and waits until the focus has moved on.
void pressTabOnDisplay()
{
    QWidget* before = QApplication::focusWidget();
    sendKeys(QStringLiteral("Tab"));
    eventually([before] { return QApplication::focusWidget() != before; });
}

class DesktopTabWalk : public DesktopFixture, public ::testing::WithParamInterface<RecordFormEntry>
{
};

} // namespace

TEST_P(DesktopTabWalk, EveryPageIsWalkedInReadingOrderThenTheBottomBar)
{
    showTable(tableInfo(GetParam().table).title);
    RecordForm* form = GetParam().openAdd(window->services());
    ASSERT_TRUE(shownAndActive(form));
    // Dates with a date set show both their stops.
    for (NoDatePicker* date : form->findChildren<NoDatePicker*>())
        date->setDate(QDate(2009, 3, 5));
    expectEveryPageInReadingOrder(form, pressTabOnDisplay);
    answerNextBox(QMessageBox::Discard);
}

INSTANTIATE_TEST_SUITE_P(EveryForm, DesktopTabWalk,
    ::testing::ValuesIn(recordForms().begin(), recordForms().end()), formName);

TEST_F(DesktopFixture, TheLendingFormIsWalkedInReadingOrderToo)
{
    insert(TableId::Books, {"Tales"});
    showTable("Books");
    window->list().highlightRow(0);
    window->lendAction()->trigger();
    auto* form = openWindow<LendingForm>();
    ASSERT_TRUE(shownAndActive(form));
    expectEveryPageInReadingOrder(form, pressTabOnDisplay);
}
