// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM ends the run from whatever window is open, and a window closed while it fades in
// (SIGTERM, its close box) is never touched again: each case runs the real event loop, as
// the program does.
#include "core/prefs/PreferencesFile.h"
#include "gui/dialogs/AboutWindow.h"
#include "gui/dialogs/AddressExportWindow.h"
#include "gui/dialogs/DumpWindow.h"
#include "gui/dialogs/QuickKeys.h"
#include "gui/dialogs/SetupWindow.h"
#include "gui/documents/DuplicatesWindow.h"
#include "gui/forms/AddressForm.h"
#include "gui/forms/BookForm.h"
#include "gui/forms/GadgetForm.h"
#include "gui/forms/InventoryForm.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecipeForm.h"
#include "gui/lending/DueLoansWindow.h"
#include "gui/platform/TerminationSignal.h"
#include "gui/shell/Startup.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QFileInfo>
#include <QSet>
#include <QTimer>
#include <QToolButton>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

using namespace quorvex;
using namespace quorvex::test;

namespace {

class EndOfRunTest : public FormFixture
{
protected:
    // Runs the event loop as the program does, with `start` as its first event, until it
    // ends; the exit code, or -1 when nothing ended it within five seconds.
    int runEventLoop(const std::function<void()>& start)
    {
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
        guard.start(5000);
        QTimer::singleShot(0, start);
        return QApplication::exec();
    }

    // The open windows of the program but the main window.
    static QSet<QWidget*> appWindows()
    {
        QSet<QWidget*> windows;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<AppWindow*>(widget) && widget->isVisible())
                windows.insert(widget);
        return windows;
    }

    // Closes every window but the main one at once, leaving the form slot free.
    void closeAll()
    {
        const QSet<QWidget*> open = appWindows();
        for (const QPointer<QWidget>& window : QList<QPointer<QWidget>>(open.begin(), open.end()))
            delete window.data();
        context.form.reset();
    }

    int terminated = 0;
};

} // namespace

TEST_F(EndOfRunTest, SigtermWithAChangedFormOpenEndsTheRunWithoutAskingAndTheExitStepsRun)
{
    messages.saveAnswer = MessageBoxes::SaveChoice::Cancel;
    auto* form = openRecordForm<BookForm>(window->services(), FormAction::Add);
    ASSERT_NE(form, nullptr);
    form->control<QComboBox>("title")->setEditText("Half typed");
    ASSERT_TRUE(form->hasChanges());

    const TerminationSignal termination([this] {
        ++terminated;
        EndTheRun();
    });
    EXPECT_EQ(runEventLoop([] { std::raise(SIGTERM); }), 0);
    EXPECT_EQ(terminated, 1);
    EXPECT_TRUE(messages.saveQuestions.isEmpty());

    context.prefs.lastTable = "Books";
    RunExitSequence(context, *window);
    EXPECT_EQ(ReadPreferencesFile(context.paths.preferencesFile).lastTable, "Books");
    EXPECT_FALSE(window->isVisible());
}

// Every form, lookup and tool window gets SIGTERM and a close (its close box) during its first
// fade steps: it closes, its opener gives no window back, the run ends, nothing is touched
// after it was freed.
TEST_F(EndOfRunTest, AWindowClosedWhileItFadesInIsLeftAloneAndTheRunEnds)
{
    const QString book = insertNamed(TableId::Books, {{"title", "Dune"}});
    FormServices& services = window->services();
    // An owner form for each lookup, opened at once before the case.
    const auto owner
        = [&](auto open) { return [&services, open] { return open(services, FormAction::Add); }; };
    struct Case
    {
        std::string name;
        std::function<QWidget*()> prepare; // the form a lookup serves, or nothing
        std::function<void*(QWidget* owner)> open;
        bool holdsFormSlot;
    };
    const auto gadget = owner(&openRecordForm<GadgetForm>);
    const auto lending = [&] {
        return OpenAddLending(services, {TableId::Books, book, "Dune"}, 0);
    };
    std::vector<Case> cases{
        {"lending form", {}, [&](QWidget*) { return lending(); }, true},
        {"lent item view", lending,
            [](QWidget* form) {
                return static_cast<LendingForm*>(form)->SelectLoanItemDisplayMode();
            },
            false},
        {"battery lookup", gadget,
            [](QWidget* form) { return static_cast<GadgetForm*>(form)->openBatteryLookup(); },
            false},
        {"inventory lookup", gadget,
            [](QWidget* form) { return static_cast<GadgetForm*>(form)->openInventoryLookup(); },
            false},
        {"postcode lookup", owner(&openRecordForm<AddressForm>),
            [](QWidget* form) {
                form->findChild<QToolButton*>("postcodeLookup")->click();
                return nullptr;
            },
            false},
        {"document lookup", owner(&openRecordForm<InventoryForm>),
            [](QWidget* form) { return static_cast<InventoryForm*>(form)->openDocumentLookup(); },
            false},
        {"shopping lookup", owner(&openRecordForm<RecipeForm>),
            [](QWidget* form) { return static_cast<RecipeForm*>(form)->OpenShoppingLookup(); },
            false},
        {"setup", {}, [&](QWidget*) { return OpenSetupQuorvex(window->services(), *window); },
            true},
        {"dump", {}, [&](QWidget*) { return OpenDumpDatabaseTables(window->services()); }, true},
        {"address export", {}, [&](QWidget*) { return OpenExportAddress(window->services()); },
            true},
        {"quick keys", {}, [&](QWidget*) { return QuickKeys(window->services()); }, false},
        {"about", {}, [&](QWidget*) { return AboutQuorvex(window->services()); }, false},
        {"due loans", {}, [&](QWidget*) { return ShowDueLoans(window->services()); }, false},
        {"duplicates", {}, [&](QWidget*) { return FindDuplicateDocuments(window->services()); },
            false},
    };
    for (const RecordFormEntry& entry : recordForms())
        cases.push_back({entry.declared().className.toStdString(), {},
            [&services, &entry](QWidget*) { return entry.openAdd(services); }, true});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        context.prefs.fadingOn = 0;
        QWidget* form = c.prepare ? c.prepare() : nullptr;
        ASSERT_TRUE(!c.prepare || form);
        context.prefs.fadingOn = 1;
        const bool slotBefore = context.form.formOpen;

        terminated = 0;
        const TerminationSignal termination([this] {
            ++terminated;
            EndTheRun();
        });
        const QSet<QWidget*> before = appWindows();
        QPointer<QWidget> opening;
        bool found = false;
        void* opened = &opening; // what the opener gave back
        const int code = runEventLoop([&] {
            QTimer::singleShot(0, [&] {
                for (QWidget* window : appWindows() - before) {
                    opening = window;
                    found = true;
                }
                std::raise(SIGTERM);
                if (opening)
                    opening->close();
            });
            opened = c.open(form);
        });
        EXPECT_TRUE(found);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(terminated, 1);
        EXPECT_EQ(opened, nullptr);
        EXPECT_TRUE(!opening || !opening->isVisible());
        // A window holding the form slot gave it back as it closed; a lookup left its form's.
        EXPECT_EQ(context.form.formOpen, c.holdsFormSlot ? false : slotBefore);
        if (form) {
            EXPECT_TRUE(form->isVisible());
        }
        closeAll();
    }
}
