// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/QuickKeys.h"

#include "core/app/AppContext.h"
#include "core/text/Dates.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/RowIcons.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

// Shows a fixed, read-only table of keyboard shortcuts grouped under headings. The constructor
// builds the list and fills it once, and QuickKeys creates and shows the window. The rows are
// plain text with icons and nothing here binds a key, so a shortcut changed elsewhere in the
// program has to be changed here as well. The window takes the Secondary role and QuickKeys claims
// no form slot, unlike the dump and setup windows.
QuickKeysWindow::QuickKeysWindow(FormServices& services)
    : ToolWindow(services, WindowRole::Secondary,
        TitlePrefix() + QStringLiteral("  Quick keyboard shortcut keys list"),
        QStringLiteral("quick-keys.html"))
{
    m_list = new QTreeWidget(this);
    m_list->setRootIsDecorated(false);
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(QHeaderView::Fixed);
    m_list->setUniformRowHeights(true);
    // Rows can be neither selected nor focused, so keyboard focus stays off the list.
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setHeaderLabels({QStringLiteral("Key pair"), QStringLiteral("Action")});
    m_list->setColumnWidth(0, 100);
    m_list->setColumnWidth(1, 278);
    m_list->setIconSize(QSize(16, 16));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(m_list);
    // With margins of 6 on both sides the list gets 418 of the 430 pixels. The columns take 100 +
    // 278 = 378, which leaves 40 for the frame and a scroll bar.
    body()->setFixedSize(430, 535);
    attachTip(m_list,
        QStringLiteral("This is the list of all available keyboard shortcuts. Press your ESCape "
                       "key to exit when finished."));
    // Has to come after the list and its columns are set up, since fill() appends straight to
    // m_list.
    fill();
}

// Appends rows in display order through three small helpers. A section is a heading, a blank row,
// its keys and a closing gap, so "The file menu" with two keys takes five rows. Nothing is cleared
// first, so a second call would repeat the whole list.
void QuickKeysWindow::fill()
{
    auto heading = [this](const char* text) {
        auto* item = new QTreeWidgetItem(m_list, {QString(), QString::fromUtf8(text)});
        // The heading colour is passed through themedListText together with the list and not set
        // directly, so both have a say in the final colour.
        item->setForeground(1, themedListText(headingColour(), m_list));
        // item->font() returns a copy, so the bold version must be set back on the item to show.
        QFont bold = item->font(1);
        bold.setBold(true);
        item->setFont(1, bold);
        // The blank row under the heading belongs to the heading helper; gap() is for the end of a
        // section.
        new QTreeWidgetItem(m_list, {QString(), QString()});
    };
    // The texts are read as UTF-8, so the source strings must stay in that encoding.
    auto key = [this](const char* keys, const char* action, const QIcon& icon) {
        auto* item
            = new QTreeWidgetItem(m_list, {QString::fromUtf8(keys), QString::fromUtf8(action)});
        item->setIcon(0, icon);
    };
    auto gap = [this] { new QTreeWidgetItem(m_list, {QString(), QString()}); };

    heading("Common to all forms");
    key("ESC", "Close the window immediately", commandIcon(QStringLiteral("system-log-out")));
    gap();
    heading("The file menu");
    key("Alt + X", "Exit Quorvex(c) immediately", commandIcon(QStringLiteral("system-log-out")));
    key("Alt + V", "Vacuum the database", commandIcon(QStringLiteral("edit-clear")));
    gap();
    heading("Data management");
    key("Control + A", "Add a new record", commandIcon(QStringLiteral("list-add")));
    key("Control + D", "Delete a record", commandIcon(QStringLiteral("list-remove")));
    key("Control + E", "Edit a record", commandIcon(QStringLiteral("document-properties")));
    gap();
    heading("Tools menu");
    key("Alt + B", "Backup the database", commandIcon(QStringLiteral("document-save")));
    key("Control + B", "Batch import documents",
        commandIcon(QStringLiteral("system-file-manager")));
    key("Control + L", "Loan out an item", commandIcon(QStringLiteral("go-jump")));
    key("Control + R", "Run a document", commandIcon(QStringLiteral("media-playback-start")));
    key("Control + P", "Postcode table update",
        commandIcon(QStringLiteral("x-office-address-book")));
    key("Alt + S", "Quorvex(c) setup", commandIcon(QStringLiteral("preferences-system")));
    gap();
    heading("Help menu");
    key("Alt + A", "About Quorvex(c)", commandIcon(QStringLiteral("dialog-information")));
    key("Alt + H/F1", "Show help file", commandIcon(QStringLiteral("help-browser")));
    key("Alt + Q", "Quick keys list",
        commandIcon(QStringLiteral("preferences-desktop-keyboard-shortcuts")));
    gap();
    heading("Donations");
    key("Alt + P", "PayPal donation to Quorvex(c)", commandIcon(QStringLiteral("emblem-favorite")));
    gap();
    heading("Database selection");
    // The database rows take their pictures from the record row icon files, where the rows above
    // use named command icons.
    key("Alt + 1", "Change to the Address database", QIcon(rowIconFile(RowIcon::AddressComposed)));
    key("Alt + 2", "Change to the Bateries database", QIcon(rowIconFile(RowIcon::Battery)));
    key("Alt + 3", "Change to the Books database", QIcon(rowIconFile(RowIcon::Book)));
    key("Alt + 4", "Change to the Documents database",
        QIcon(rowIconFile(RowIcon::DocumentPresent)));
    key("Alt + 5", "Change to the Gadgets database", QIcon(rowIconFile(RowIcon::Gadget)));
    key("Alt + 6", "Change to the Inventory database", QIcon(rowIconFile(RowIcon::Inventory)));
    key("Alt + 7", "Change to the Lending database", QIcon(rowIconFile(RowIcon::Lending)));
    // Recipes and Shopping share one picture in this list.
    key("Alt + 8", "Change to the Recipes database", QIcon(rowIconFile(RowIcon::Recipe)));
    key("Alt + 9", "Change to the Shopping database", QIcon(rowIconFile(RowIcon::Recipe)));
    gap();
}

QuickKeysWindow* QuickKeys(FormServices& services)
{
    auto* window = new QuickKeysWindow(services);
    // The caller gets null when the window could not be shown, so the result must be tested before
    // use.
    return window->showWindow() ? window : nullptr;
}

} // namespace quorvex
