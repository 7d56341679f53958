// SPDX-License-Identifier: GPL-3.0-or-later
// Placement on a real window manager: the main window, every record form and the tool
// windows show their whole frame, title bar included, inside the screen; on a screen smaller
// than a window its content scrolls instead. Run on a large screen and, at scale 1.5, on a
// 1024 x 768 one.
#include "DesktopFixture.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/LendingForm.h"
#include "gui/forms/RecordForm.h"

using namespace quorvex;
using namespace quorvex::test;

namespace {

class DesktopPlacement : public DesktopFixture
{
protected:
    // Waits until the window manager has framed and activated the window, then says whether
    // its whole frame lies on the screen.
    static ::testing::AssertionResult onScreen(QWidget* window)
    {
        if (!shownAndActive(window))
            return ::testing::AssertionFailure() << "not shown";
        settle();
        const QRect frame = frameOnScreen(window);
        const QRect screen = screenRect();
        if (screen.contains(frame))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
            << "frame (" << frame.x() << ", " << frame.y() << ") " << frame.width() << " x "
            << frame.height() << " on a screen of " << screen.width() << " x " << screen.height();
    }
};

TEST_F(DesktopPlacement, TheMainWindowIsWhollyOnTheScreen)
{
    window->hide();
    window->centreOnScreen();
    window->show();
    EXPECT_TRUE(onScreen(window.get()));
}

TEST_F(DesktopPlacement, EveryRecordFormIsWhollyOnTheScreen)
{
    for (const RecordFormEntry& entry : recordForms()) {
        SCOPED_TRACE(entry.declared().className.toStdString());
        showTable(tableInfo(entry.table).title);
        RecordForm* form = entry.openAdd(window->services());
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(onScreen(form));
        const QPointer<RecordForm> alive = form;
        form->closeForm();
        ASSERT_TRUE(eventually([&] { return !alive; }));
    }
}

TEST_F(DesktopPlacement, LongValuesDoNotWidenTheLendingForm)
{
    showTable("Lending");
    // The width the form's content asks for, with every field holding `value`.
    const auto wantedWidth = [this](const QString& value) {
        context.form.editRecord = insert(TableId::Lending, QStringList(12, value));
        context.form.editRow = -1;
        RecordForm* form = openRecordForm<LendingForm>(window->services(), FormAction::Edit);
        if (!form || !onScreen(form))
            return -1;
        const int width = form->body()->sizeHint().width();
        const QPointer<RecordForm> alive = form;
        answerNextBox(QMessageBox::Discard);
        form->closeForm();
        return eventually([&] { return !alive; }) ? width : -1;
    };
    const int usual = wantedWidth(QStringLiteral("Drill"));
    ASSERT_GT(usual, 0);
    EXPECT_EQ(wantedWidth(QString(40000, QLatin1Char('w'))), usual);
}

TEST_F(DesktopPlacement, ToolWindowsAreWhollyOnTheScreen)
{
    for (const MainWindow::Command command :
        {MainWindow::Command::Setup, MainWindow::Command::DumpTables,
            MainWindow::Command::QuickKeys, MainWindow::Command::About}) {
        window->action(command)->trigger();
        AppWindow* tool = nullptr;
        ASSERT_TRUE(eventually([&] {
            tool = qobject_cast<AppWindow*>(QApplication::activeWindow());
            return tool != nullptr;
        }));
        SCOPED_TRACE(tool->windowTitle().toStdString());
        EXPECT_TRUE(onScreen(tool));
        const QPointer<AppWindow> alive = tool;
        tool->closeWindow();
        ASSERT_TRUE(eventually([&] { return !alive; }));
        ASSERT_TRUE(eventually([&] { return QApplication::activeWindow() == window.get(); }));
    }
}

} // namespace
