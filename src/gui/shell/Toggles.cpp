// SPDX-License-Identifier: GPL-3.0-or-later
// The function-key switches F2 to F5 and the main window's balloon tips.
#include "core/prefs/PreferencesFile.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/StatusBar.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace quorvex {

namespace {

// Flips a 0/1 switch and says so; any other value is left alone and nothing is shown.
bool flip(int& value, StatusSink& status, const char* off, const char* on)
{
    // The value is a reference into the preferences, so the flip takes effect in memory at once. A
    // 1 becomes 0 and returns true; a 2 stays 2 and returns false.
    if (value == 1) {
        value = 0;
        status.SetStat(QLatin1String(off), StatusKind::Info);
        return true;
    }
    if (value == 0) {
        value = 1;
        status.SetStat(QLatin1String(on), StatusKind::Info);
        return true;
    }
    return false;
}

} // namespace

// Changes the preference in memory only; it reaches the file with the next save, at the latest in
// RunExitSequence. ToolBarToggle, in contrast, saves straight away.
void MainWindow::FadingToggle()
{
    flip(m_context.prefs.fadingOn, *m_status,
        "Fading of forms in and out of the screen has now been turned off.",
        "Fading of forms in and out of the screen has now been turned on.");
}

void MainWindow::ScreenSnapToggle()
{
    flip(m_context.prefs.snapOn, *m_status, "Snapping forms to borders has now been turned off.",
        "Snapping forms to borders has now been turned on.");
}

void MainWindow::ToolTipToggle()
{
    int& tips = m_context.prefs.toolTipsOn;
    if (tips == 1) {
        tips = 0;
        // Removal does not look at the preference, so its order with the assignment is free here,
        // unlike in the branch that turns the tips on.
        removeToolTips();
        m_status->SetStat(QStringLiteral("The global form tool tips have now been turned off."),
            StatusKind::Info);
    } else if (tips == 0) {
        // Must be set before attachToolTips(), which returns without doing anything unless the
        // preference is 1.
        tips = 1;
        attachToolTips();
        m_status->SetStat(
            QStringLiteral("The global form tool tips have now been turned on."), StatusKind::Info);
    }
}

void MainWindow::ToolBarToggle()
{
    int& toolBar = m_context.prefs.toolBarOn;
    if (toolBar == 1) {
        setToolBarShown(false);
        toolBar = 0;
        m_status->SetStat(
            QStringLiteral("The toolbar area has now been turned off."), StatusKind::Info);
    } else if (toolBar == 0) {
        setToolBarShown(true);
        toolBar = 1;
        m_status->SetStat(
            QStringLiteral("The toolbar area has now been turned on."), StatusKind::Info);
    } else {
        // Nothing was switched, so the preferences file is not written either.
        return;
    }
    // Saves all the preferences, so fading, snapping and tip switches changed earlier in this run
    // are written along with the tool bar's.
    if (!SavePreferencesFile(m_context.paths.preferencesFile, m_context.prefs))
        m_status->SetStat(m_context.paths.preferencesFile + QStringLiteral(" could not be written"),
            StatusKind::Error);
}

void MainWindow::attachToolTips()
{
    // The check sits here so that callers need not make it: RunStartup calls this whatever the
    // preference says.
    if (m_context.prefs.toolTipsOn != 1)
        return;
    // The tip is taken from the button's default action, so each button in m_buttons must have
    // one.
    for (QToolButton* button : m_buttons)
        m_tips.MyBalloonToolTips(this, button, button->defaultAction()->toolTip());
    // The tip goes on the viewport and not on the list itself, because a scroll area's mouse
    // events arrive at its viewport.
    m_tips.MyBalloonToolTips(this, m_list->viewport(),
        QStringLiteral(
            "Double left click on an item in the list to edit the details in the database.\r\n\r\n"
            "Double right click anywhere on the list to create a new entry."));
    // The window's own filter sees the list's events first again (the filter installed
    // last runs first): a cut cell's whole text goes before the balloon.
    m_list->viewport()->removeEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_tips.MyBalloonToolTips(this, m_tableSelector,
        QStringLiteral("Select a new database table to work with from the available list."));
    m_tips.MyBalloonToolTips(this, m_fieldSelector,
        QStringLiteral("Select a field to search in, in the current database table."));
    m_tips.MyBalloonToolTips(this, m_operatorSelector,
        QStringLiteral("Select a search type operator for the search items."));
    m_tips.MyBalloonToolTips(this, m_searchText,
        QStringLiteral("Type in here what you are looking for and matches will be displayed "
                       "immediately as you type."));
}

void MainWindow::removeToolTips()
{
    // Takes the window that was passed as the first argument with each tip in attachToolTips, so
    // one call covers them all.
    m_tips.RemoveToolTipW(this);
}

void MainWindow::setToolTipsShown(bool shown)
{
    // Leaves the preference as it is. With toolTipsOn at 0, passing true therefore attaches
    // nothing, so a caller turning the tips on sets the preference first.
    if (shown)
        attachToolTips();
    else
        removeToolTips();
}

} // namespace quorvex
