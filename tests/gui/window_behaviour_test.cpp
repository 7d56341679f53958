// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/app/AppContext.h"
#include "core/text/Dates.h"
#include "gui/shell/ImageList.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/TrayIcon.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/RowIcons.h"
#include "gui/widgets/WindowBehaviour.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvex;

namespace {

// Exercises the window helpers on real Qt widgets: the balloon tips, opening and closing windows,
// the row icons and the tray icon. Events are sent or methods called directly, so no test waits
// for a mouse or a timer. The closing tests share a fixture whose context holds an open,
// half-edited form; they close a window in one role or the other and then look at which parts of
// that state were reset. In the first test the registry is declared before the windows, so it
// outlives their controls.
TEST(BalloonTips, KeepsOneEntryPerControlAndRemovesByWindow)
{
    BalloonTips tips;
    QWidget first;
    QWidget second;
    auto* a = new QLineEdit(&first);
    auto* b = new QPushButton(&first);
    auto* c = new QPushButton(&second);

    tips.MyBalloonToolTips(&first, a, "Person's first name.");
    tips.MyBalloonToolTips(&first, a, "a second text is ignored");
    tips.MyBalloonToolTips(&first, b, CommonTips::close());
    tips.MyBalloonToolTips(&second, c, CommonTips::clear());
    EXPECT_EQ(tips.count(), 3);
    EXPECT_EQ(tips.countFor(&first), 2);
    EXPECT_EQ(tips.tipFor(a), "Person's first name.");

    tips.RemoveToolTipW(&first);
    EXPECT_EQ(tips.count(), 1);
    EXPECT_EQ(tips.tipFor(a), "");
    EXPECT_EQ(tips.tipFor(c), "Clear the entire form and start again.");

    // Attaching again after a removal works; a destroyed control leaves the registry.
    tips.MyBalloonToolTips(&first, a, "again");
    EXPECT_EQ(tips.countFor(&first), 1);
    delete a;
    EXPECT_EQ(tips.countFor(&first), 0);
    EXPECT_EQ(tips.count(), 1);
}

TEST(BalloonTips, ShowsTheBlueBalloonWrappedAt290Pixels)
{
    BalloonTips tips;
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* other = new QLineEdit(&window);
    // Two line breaks in a row give three lines before any wrapping: text, an empty line, text.
    const QString longText = QString(
        "Double left click on an item in the list to edit the details in the "
        "database.\r\n\r\nDouble right click anywhere on the list to create a new entry.");
    tips.MyBalloonToolTips(&window, field, longText);
    window.show();

    // Sent by hand, so the balloon appears without the hover delay.
    QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), field->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(field, &help);
    QLabel* balloon = tips.balloon();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->isVisible());
    // The balloon shows plain newlines where the text it was given has carriage returns too.
    EXPECT_EQ(balloon->text(), QString(longText).replace("\r\n", "\n"));
    EXPECT_TRUE(balloon->wordWrap());
    // The whole label may be up to 16 pixels wider than the wrap width.
    EXPECT_LE(balloon->width(), BalloonTips::WrapWidth + 16);
    // The text has three lines of its own, so a height above three lines means that at least one
    // of them was wrapped.
    EXPECT_GT(balloon->height(), balloon->fontMetrics().height() * 3) << "long lines are wrapped";
    EXPECT_TRUE(balloon->styleSheet().contains("rgb(10, 140, 245)"));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(field, &leave);
    EXPECT_FALSE(balloon->isVisible());

    // A control without a balloon keeps Qt's own tool tip handling.
    QHelpEvent otherHelp(QEvent::ToolTip, QPoint(2, 2), other->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(other, &otherHelp);
    EXPECT_FALSE(balloon->isVisible());
}

// A form window that closes only through CloseMyWindow, as the program's windows do.
class FormWindow final : public QWidget
{
public:
    // Called when the window is asked to close from outside WindowBehaviour. Left empty, such a
    // request is refused and nothing else happens.
    std::function<void()> closeBox;

protected:
    // A close that WindowBehaviour reports as its own is accepted; any other is refused and handed
    // to closeBox, which may call CloseMyWindow. Without the first check, a close started from
    // there would be refused as well and would call closeBox again.
    void closeEvent(QCloseEvent* event) override
    {
        if (WindowBehaviour::isClosingThroughBehaviour(this)) {
            event->accept();
            return;
        }
        event->ignore();
        if (closeBox)
            closeBox();
    }
};

class CloseMyWindowTest : public ::testing::Test
{
protected:
    // Fills the form state with values that differ from the reset ones, so that a test can tell a
    // field that was cleared from one left alone. Fading is off by default here, and the fading
    // test turns it on for itself.
    CloseMyWindowTest()
        : behaviour(context)
    {
        context.prefs.fadingOn = 0;
        behaviour.setMainWindow(&mainWindow, [this](int row) { returnedRow = row; });
        context.form.formOpen = true;
        context.form.formMode = "Edit Gadget";
        context.form.editRow = 4;
        context.form.editRecord = "17";
        context.form.pictureFile = "toy.jpg";
        context.form.loanReopened = true;
        mainWindow.show();
    }

    // Declared before behaviour, which is constructed from it.
    AppContext context;
    WindowBehaviour behaviour;
    QWidget mainWindow;
    // Neither the edited row 4 nor the -1 of a reset state, so a callback that never ran shows up.
    int returnedRow = -99;
};

TEST_F(CloseMyWindowTest, FormResetsTheStateAndHighlightsTheRowAgain)
{
    FormWindow form;
    // Wires the close box as a form would: the refused close event ends in CloseMyWindow.
    form.closeBox = [&] { behaviour.CloseMyWindow(&form, WindowRole::RecordForm); };
    behaviour.FadeInMyWindow(&form);
    ASSERT_TRUE(form.isVisible());

    form.close(); // the close box goes through CloseMyWindow too
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "");
    EXPECT_EQ(context.form.editRow, -1);
    EXPECT_EQ(context.form.editRecord, "");
    EXPECT_EQ(context.form.pictureFile, "");
    EXPECT_FALSE(context.form.loanReopened);
    // The callback gets 4, the row being edited, although editRow is -1 by now: the row must be
    // taken before the state is cleared.
    EXPECT_EQ(returnedRow, 4);
}

TEST_F(CloseMyWindowTest, SecondaryWindowLeavesTheFormStateAlone)
{
    FormWindow lookup;
    behaviour.FadeInMyWindow(&lookup);
    // Called directly, because this window has no closeBox and would refuse a plain close().
    behaviour.CloseMyWindow(&lookup, WindowRole::Secondary);
    EXPECT_FALSE(lookup.isVisible());
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Edit Gadget");
    EXPECT_EQ(context.form.editRecord, "17");
    EXPECT_EQ(context.form.pictureFile, "toy.jpg");
    // The row is handed back for a secondary window too; only the form state is spared.
    EXPECT_EQ(returnedRow, 4);
}

TEST_F(CloseMyWindowTest, FadesInAndOutWhenFadingIsOn)
{
    context.prefs.fadingOn = 1;
    FormWindow form;
    behaviour.FadeInMyWindow(&form, 10);
    EXPECT_TRUE(form.isVisible());
    // No event loop runs between the call and this check, so the fade must be finished when
    // FadeInMyWindow returns.
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0);
    behaviour.CloseMyWindow(&form, WindowRole::RecordForm, 8);
    EXPECT_FALSE(form.isVisible());
    EXPECT_DOUBLE_EQ(form.windowOpacity(), 1.0) << "the next opening starts from a clean state";
}

TEST(ImageList, IsBuiltOnceAndGivesEveryRoleAnIcon)
{
    ImageList images;
    MasterListModel model;
    images.BuildImageList(model);
    images.BuildImageList(model);
    images.BuildImageList(model);
    // Three builds, one load: the later calls must reuse the icons.
    EXPECT_EQ(images.loadCount(), 1);
    EXPECT_TRUE(images.icon(RowIcon::None).isNull());
    // Starts at 1 because None, checked above, has no icon. The loop relies on the roles being
    // numbered without gaps.
    for (int role = 1; role < RowIconCount; ++role) {
        const QIcon icon = images.icon(RowIcon(role));
        EXPECT_FALSE(icon.isNull()) << rowIconFile(RowIcon(role)).toStdString();
        // QIcon does not enlarge a picture, so an image smaller than 16 by 16 would fail here.
        EXPECT_EQ(icon.pixmap(16, 16).size(), QSize(16, 16));
    }
}

TEST(TrayIcon, HidesToTheTrayAndComesBackOnALeftClick)
{
    QWidget window;
    window.show();
    // The second argument says whether there is a tray, so the result does not depend on the
    // desktop the tests run on.
    TrayIcon tray(&window, true);
    tray.hideToTray();
    EXPECT_TRUE(tray.isTrayHidden());
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(tray.icon(), nullptr);
    EXPECT_EQ(tray.icon()->toolTip(), TitlePrefix() + "  Yalvorn Quorvex v1.11.0");
    // Spells the title out as well, so that a change to TitlePrefix() cannot pass unnoticed. The
    // bytes are UTF-8, hence fromUtf8.
    EXPECT_EQ(tray.icon()->toolTip(), QString::fromUtf8("<°)))o><²³  Yalvorn Quorvex v1.11.0"));

    tray.activated(QSystemTrayIcon::Context); // other clicks are ignored
    EXPECT_FALSE(window.isVisible());
    // Trigger is what Qt reports for a plain left click.
    tray.activated(QSystemTrayIcon::Trigger);
    EXPECT_FALSE(tray.isTrayHidden());
    EXPECT_TRUE(window.isVisible());
    tray.activated(QSystemTrayIcon::Trigger); // again while shown: nothing
    EXPECT_TRUE(window.isVisible());
}

TEST(TrayIcon, WithoutATrayMinimisingJustMinimises)
{
    QWidget window;
    window.show();
    TrayIcon tray(&window, false);
    tray.hideToTray();
    EXPECT_FALSE(tray.isTrayHidden());
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(tray.icon(), nullptr);
}

} // namespace
