// SPDX-License-Identifier: GPL-3.0-or-later
// Stacking on a real window manager: every secondary window is transient for its owner and
// stays above it, whatever the user clicks; closing a lookup gives its form the focus back; a
// command refused because a form is open brings that form to the front.
#include "DesktopFixture.h"
#include "gui/dialogs/HelpWindow.h"
#include "gui/forms/GadgetForm.h"
#include "gui/lookups/BatteryLookup.h"
#include "gui/lookups/InventoryLookup.h"
#include "gui/windows/AppWindow.h"

#include <QTableView>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Checks the window manager's stacking and focus while forms, lookups and tool windows are opened,
// clicked behind and closed. Owners are compared by X window id, and the order is read from the
// server, not from Qt. The window manager acts in its own time, so a test first waits for the
// activation that a click or key causes and only then judges the order; checked earlier, the old
// order could pass by mistake.
class DesktopStacking : public DesktopFixture
{
protected:
    GadgetForm* openGadgetForm()
    {
        showTable("Gadgets");
        window->SelectAddMode();
        auto* form = openWindow<GadgetForm>();
        return shownAndActive(form) ? form : nullptr;
    }

    static bool activeIs(QWidget* window) { return QApplication::activeWindow() == window; }
};

TEST_F(DesktopStacking, AFormStaysAboveTheMainWindowWhenTheMainWindowIsClicked)
{
    GadgetForm* form = openGadgetForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(transientFor(form), window->winId());
    EXPECT_TRUE(isAbove(form, window.get()));

    // The form may lie over the middle of the list, so the click goes to a spot that no other
    // window covers.
    clickUncovered(window->masterList());
    ASSERT_TRUE(eventually([&] { return activeIs(window.get()); }));
    settle();
    EXPECT_TRUE(isAbove(form, window.get())) << "the form went behind the main window";
}

TEST_F(DesktopStacking, ClosingALookupLeavesItsFormInFrontWithTheFocus)
{
    insert(TableId::Batteries, {"AA", "NiMH", "Varta"});
    GadgetForm* form = openGadgetForm();
    ASSERT_NE(form, nullptr);
    // Both rounds use the same form, so the second also shows that the form still works as an
    // owner after its first lookup has closed.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "battery lookup" : "inventory lookup");
        AppWindow* lookup = nullptr;
        if (round == 0)
            lookup = form->openBatteryLookup();
        else
            lookup = form->openInventoryLookup();
        ASSERT_TRUE(shownAndActive(lookup));
        EXPECT_EQ(transientFor(lookup), form->winId());
        EXPECT_TRUE(eventually([&] { return isAbove(lookup, form); }));

        const QPointer<AppWindow> alive = lookup;
        // Guards the raw pointer: an Escape that also reached the form could close it along with
        // the lookup.
        const QPointer<GadgetForm> formAlive = form;
        pressKeys("Escape");
        ASSERT_TRUE(eventually([&] { return !alive; }));
        ASSERT_TRUE(formAlive);
        EXPECT_TRUE(eventually([&] { return activeIs(form); }));
        // Qt's active window and the server's focus are separate facts, and typing reaches the
        // form only if the second holds too.
        EXPECT_TRUE(eventually([&] { return hasXFocus(form); }));
        EXPECT_TRUE(isAbove(form, window.get()));
    }
}

TEST_F(DesktopStacking, TwoLookupsAtOnceStayAboveTheirForm)
{
    GadgetForm* form = openGadgetForm();
    ASSERT_NE(form, nullptr);
    BatteryLookup* batteries = form->openBatteryLookup();
    InventoryLookup* items = form->openInventoryLookup();
    // Only the lookup opened last can end up active, so it is the one waited for. The order of the
    // two lookups between themselves is not checked.
    ASSERT_TRUE(shownAndActive(items));
    clickUncovered(window->masterList());
    ASSERT_TRUE(eventually([&] { return activeIs(window.get()); }));
    settle();
    EXPECT_TRUE(isAbove(form, window.get()));
    EXPECT_TRUE(isAbove(batteries, form));
    EXPECT_TRUE(isAbove(items, form));
}

TEST_F(DesktopStacking, ARefusedCommandBringsTheOpenFormToTheFrontAndSaysSo)
{
    GadgetForm* form = openGadgetForm();
    ASSERT_NE(form, nullptr);
    clickUncovered(window->masterList());
    ASSERT_TRUE(eventually([&] { return activeIs(window.get()); }));

    // The click has made the main window active, so it is the main window that receives this
    // chord, not the form.
    pressKeys("ctrl+a");
    EXPECT_TRUE(eventually([&] { return activeIs(form) && hasXFocus(form); }));
    EXPECT_TRUE(isAbove(form, window.get()));
    EXPECT_TRUE(messageField().contains("It is in front now")) << messageField().toStdString();
    // Still one form: the refused command raised the open one and did not add a second.
    EXPECT_EQ(openWindowCount<GadgetForm>(), 1);
}

TEST_F(DesktopStacking, ToolWindowsAndHelpAreTransientForTheWindowThatOpenedThem)
{
    window->action(MainWindow::Command::QuickKeys)->trigger();
    auto* keys = qobject_cast<AppWindow*>(QApplication::activeWindow());
    // The active window is read again on each try, because the new window may not be active yet
    // when the trigger returns.
    ASSERT_TRUE(eventually([&] {
        keys = qobject_cast<AppWindow*>(QApplication::activeWindow());
        return keys != nullptr;
    }));
    EXPECT_EQ(transientFor(keys), window->winId());
    keys->closeWindow();

    GadgetForm* form = openGadgetForm();
    ASSERT_NE(form, nullptr);
    HelpWindowViewer viewer;
    viewer.showTopic(form, QStringLiteral("index.html"));
    ASSERT_TRUE(shownAndActive(viewer.window()));
    EXPECT_EQ(transientFor(viewer.window()), form->winId());
    // Clicking the owner would normally raise it; the help window must stay above it all the same.
    clickOn(form->firstField());
    settle();
    EXPECT_TRUE(isAbove(viewer.window(), form));
}

} // namespace
