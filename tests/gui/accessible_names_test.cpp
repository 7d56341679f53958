// SPDX-License-Identifier: GPL-3.0-or-later
// Every control a keyboard user can reach in every window carries a name a screen reader can
// say: the label beside it, a button's text, or a name of its own; its tip is its
// description; the search text is named for what it is, not by what it holds.
#include "gui/forms/AddressForm.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/GadgetForm.h"
#include "gui/forms/InventoryForm.h"
#include "gui/forms/RecipeForm.h"
#include "gui/forms/RecordForm.h"
#include "support/FormFixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// "Class objectName" of each focusable control of `window` without an accessible name.
QStringList unnamedControls(QWidget* window)
{
    // The search is recursive, so controls nested in group boxes and on hidden tab pages are
    // examined too, but the window itself is not. A name made only of spaces counts as missing
    // because it is trimmed first. An empty result means the window passes, and otherwise each
    // entry names its culprit in the failure message.
    QStringList unnamed;
    for (const QWidget* control : window->findChildren<QWidget*>())
        if (control->focusPolicy() != Qt::NoFocus && control->accessibleName().trimmed().isEmpty())
            unnamed << QString::fromLatin1(control->metaObject()->className()) + QLatin1Char(' ')
                    + control->objectName();
    return unnamed;
}

// Shares one walk over the open windows between the tests. m_checked counts the windows really
// examined, since a test that opened nothing would otherwise pass without checking anything.
class AccessibleNames : public FormFixture
{
protected:
    // Checks the windows opened since `known`.
    void checkNewWindows(QSet<QWidget*>& known, const char* what)
    {
        // Qt lists hidden top-level widgets as well. A hidden one is skipped without entering
        // `known`, so it is still checked if a later call finds it visible.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (known.contains(widget) || !widget->isVisible())
                continue;
            known.insert(widget);
            ++m_checked;
            EXPECT_EQ(unnamedControls(widget), QStringList())
                << what << ": " << widget->windowTitle().toStdString();
        }
    }

    void closeAll()
    {
        // The loop walks a list returned by value, so closing windows does not disturb it. The
        // wait that follows keeps the next step from starting while a window is still closing.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* open = qobject_cast<AppWindow*>(widget); open && open->isVisible())
                open->closeWindow();
        ASSERT_TRUE(eventually([] { return openWindowCount<AppWindow>() == 0; }));
    }

    int m_checked = 0;
};

} // namespace

TEST_F(AccessibleNames, EveryFocusableControlOfEveryWindowHasAName)
{
    // Whatever the fixture had open beforehand is marked as known, except the main window, so the
    // first call checks exactly that one.
    QSet<QWidget*> known;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget != window.get())
            known.insert(widget);
    checkNewWindows(known, "main window");

    using Command = MainWindow::Command;
    for (const Command command : {Command::DumpTables, Command::Setup, Command::About,
             Command::QuickKeys, Command::DueLoans, Command::FindDuplicates}) {
        // Events are processed after the trigger so that work queued by the command is done before
        // the windows are looked for.
        window->action(command)->trigger();
        QApplication::processEvents();
        checkNewWindows(known, "tool window");
        closeAll();
    }
    showTable(QStringLiteral("Addresses"));
    window->action(Command::Export)->trigger();
    QApplication::processEvents();
    checkNewWindows(known, "address export");
    closeAll();

    // A form's lookups are opened while the form is still up, and each is checked before the next
    // one opens. The casts pick the extra steps, so a form of another type gets only the basic
    // check.
    for (const RecordFormEntry& entry : recordForms()) {
        RecordForm* form = entry.openAdd(window->services());
        ASSERT_NE(form, nullptr);
        checkNewWindows(known, "record form");
        if (auto* gadget = qobject_cast<GadgetForm*>(form)) {
            gadget->openBatteryLookup();
            checkNewWindows(known, "battery lookup");
            gadget->openInventoryLookup();
            checkNewWindows(known, "inventory lookup");
        }
        if (auto* inventory = qobject_cast<InventoryForm*>(form)) {
            inventory->openDocumentLookup();
            checkNewWindows(known, "document lookup");
        }
        if (auto* address = qobject_cast<AddressForm*>(form)) {
            QTest::keyClick(address->control("first"), Qt::Key_A, Qt::AltModifier);
            checkNewWindows(known, "postcode lookup");
        }
        if (auto* recipe = qobject_cast<RecipeForm*>(form)) {
            recipe->OpenShoppingLookup();
            checkNewWindows(known, "shopping list lookup");
        }
        closeAll();
    }
    EXPECT_GE(m_checked, 19); // the main, tool and record windows and the five lookups
}

TEST_F(AccessibleNames, TheSearchBarIsNamedByItsPartsAndTipsDescribeTheControls)
{
    // Text is put in first to show that the accessible name does not change with the contents.
    window->searchText()->setText(QStringLiteral("Dune"));
    EXPECT_EQ(window->searchText()->accessibleName(), QStringLiteral("Search text"));
    EXPECT_EQ(window->tableSelector()->accessibleName(), QStringLiteral("Select database to use"));

    // A form's field is named after its label, with its tip as its description.
    RecordForm* form = recordForms().front().openAdd(window->services());
    ASSERT_NE(form, nullptr);
    int described = 0;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        QWidget* control = label->buddy();
        if (!control || label->text().isEmpty())
            continue;
        // Reduces the label to what should be spoken: "&Name:" loses the mnemonic mark and the
        // colon and becomes "Name". The comparison trims again because removing punctuation can
        // expose a space.
        QString text = label->text().remove(QLatin1Char('&')).trimmed();
        while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
            text.chop(1);
        EXPECT_EQ(control->accessibleName(), text.trimmed());
        described += control->accessibleDescription().isEmpty() ? 0 : 1;
    }
    // Not every field needs a tip, so the test only asks that at least one description came
    // through.
    EXPECT_GT(described, 0);
}

TEST_F(AccessibleNames, TheListsColumnsAreNamed)
{
    showTable(QStringLiteral("Books"));
    const QAbstractItemModel& model = window->list().model();
    for (int column = 0; column < model.columnCount(); ++column)
        EXPECT_FALSE(model.headerData(column, Qt::Horizontal).toString().isEmpty()) << column;
}
