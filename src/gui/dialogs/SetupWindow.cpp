// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/SetupWindow.h"

#include "core/app/AppContext.h"
#include "core/prefs/PreferencesFile.h"
#include "core/text/Dates.h"
#include "gui/platform/Requesters.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/FormLayout.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex {

// Edits the program's preferences on two tabs, one for general switches and one for document
// defaults. The constructor builds the widgets, connects keys and buttons to the same methods and
// copies the preferences into the fields. Nothing flows back until SaveQuorvexSetup, which updates
// the shared preferences, applies the tool bar and tool tip switches at once through
// WindowSwitches, closes the window and writes the file. Leaving through Exit or Alt+E drops the
// edits.
SetupWindow::SetupWindow(FormServices& services, WindowSwitches& switches)
    : ToolWindow(services, WindowRole::ToolWindow,
        TitlePrefix() + QStringLiteral("  Setup Quorvex"), QLatin1String(HelpTopic))
    , m_switches(switches)
{
    build();
    bindKey(Qt::AltModifier | Qt::Key_E, [this] { closeWindow(); });
    bindKey(Qt::AltModifier | Qt::Key_S, [this] { SaveQuorvexSetup(); });
    bindKey(Qt::AltModifier | Qt::Key_G, [this] { GetDocumentBase(); });
    connect(m_save, &QPushButton::clicked, this, &SetupWindow::SaveQuorvexSetup);
    connect(m_exit, &QPushButton::clicked, this, &ToolWindow::closeWindow);
    connect(m_browse, &QToolButton::clicked, this, &SetupWindow::GetDocumentBase);
    attachTips();
    fill();
}

// Creates the widgets that the constructor connects and that attachTips() and fill() use, so it
// has to run before all of these.
void SetupWindow::build()
{
    m_tabs = new QTabWidget(this);

    auto* options = new QWidget;
    auto* optionsLayout = new QVBoxLayout(options);
    m_toolTips = new QCheckBox(QStringLiteral("Tool tips, on or off."), options);
    m_fading = new QCheckBox(QStringLiteral("Animate windows, on or off."), options);
    m_snap = new QCheckBox(QStringLiteral("Snap windows to borders, on or off."), options);
    m_backup = new QCheckBox(QStringLiteral("Backup database on program exit."), options);
    m_backupPictures = new QCheckBox(QStringLiteral("Backup pictures too"), options);
    m_toolBar = new QCheckBox(QStringLiteral("Toolbar area, on or off."), options);
    // The order in this list is the order of the boxes from top to bottom. A new box has to be
    // added here to be placed on the tab.
    for (QCheckBox* box : {m_toolTips, m_fading, m_snap, m_backup, m_backupPictures, m_toolBar})
        optionsLayout->addWidget(box);
    optionsLayout->addStretch(1);
    m_tabs->addTab(options, QStringLiteral("Options"));

    auto* documents = new QWidget;
    auto* grid = new QGridLayout(documents);
    m_baseDir = new QLineEdit(documents);
    // The path cannot be typed. It comes from the preferences or from the folder requester in
    // GetDocumentBase.
    m_baseDir->setReadOnly(true);
    m_baseDir->setMinimumWidth(260);
    m_browse = new QToolButton(documents);
    m_browse->setText(QStringLiteral(".."));
    m_browse->setAccessibleName(QStringLiteral("Browse for the base document directory"));
    m_useBaseDir = new QCheckBox(QStringLiteral("Use base directory for categories?"), documents);
    m_owner = new QComboBox(documents);
    // The box gets no list entries here, so it works as a text field: fill() sets its edit text,
    // which needs an editable box, and saving reads currentText().
    m_owner->setEditable(true);
    m_useOwner = new QCheckBox(QStringLiteral("Use base owner name for documents."), documents);

    auto* dirLabel = new QLabel(QStringLiteral("Base document category directory"), documents);
    dirLabel->setBuddy(m_baseDir);
    grid->addWidget(dirLabel, 0, 0, 1, 2);
    grid->addWidget(m_baseDir, 1, 0);
    grid->addWidget(m_browse, 1, 1);
    grid->addWidget(m_useBaseDir, 2, 0, 1, 2);
    auto* ownerLabel = new QLabel(QStringLiteral("Base document owner name"), documents);
    ownerLabel->setBuddy(m_owner);
    // Row 3 holds no widget and is an 8 pixel gap between the directory and owner groups.
    grid->setRowMinimumHeight(3, 8);
    grid->addWidget(ownerLabel, 4, 0, 1, 2);
    grid->addWidget(m_owner, 5, 0, 1, 2);
    grid->addWidget(m_useOwner, 6, 0, 1, 2);
    // The empty row 7 takes up spare height, so the rows above stay together at the top.
    grid->setRowStretch(7, 1);
    m_tabs->addTab(documents, QStringLiteral("Documents settings"));

    m_save = formButton(QStringLiteral("Save"), QStringLiteral("document-save"), this);
    m_exit = formButton(QStringLiteral("Exit"), QStringLiteral("system-log-out"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_save);
    buttons->addWidget(m_exit);

    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_tabs);
    layout->addLayout(buttons);
    // Keeps the layout at its size hint, so the size follows the contents and cannot be dragged.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void SetupWindow::attachTips()
{
    attachTip(m_toolTips, QStringLiteral("Turn tool tips, on or off."));
    attachTip(m_fading, QStringLiteral("Turn windows fading in and out, on or off."));
    attachTip(m_snap, QStringLiteral("Turn snap windows to borders, on or off."));
    attachTip(
        m_backup, QStringLiteral("Turn automatic backup database on program exit on or off."));
    attachTip(m_backupPictures,
        QStringLiteral("Every backup also archives the Pictures folder beside the database copy."));
    attachTip(m_browse,
        QStringLiteral("Press this button to find and link the base document category directory."));
    attachTip(m_baseDir, QStringLiteral("Use base document directory for categories."));
    attachTip(m_useBaseDir, QStringLiteral("Use base directory for categories?"));
    attachTip(
        m_owner, QStringLiteral("This is the name that is used for the default document owner."));
    attachTip(m_useOwner, QStringLiteral("Use base owner name for documents."));
    attachTip(m_save, QStringLiteral("Save the setup information."));
    attachTip(m_exit, CommonTips::close());
}

// Copies the preferences into the widgets. A box is ticked when its value is exactly 1; another
// number, such as 2, shows as unticked and becomes 0 on the next save.
void SetupWindow::fill()
{
    const Preferences& prefs = services().context.prefs;
    m_toolTips->setChecked(prefs.toolTipsOn == 1);
    m_fading->setChecked(prefs.fadingOn == 1);
    m_snap->setChecked(prefs.snapOn == 1);
    // This preference is kept as text, unlike the other switches, so it is converted to a number
    // for the comparison. Saving turns it back into "1" or "0".
    m_backup->setChecked(preferenceNumber(prefs.backupOnExit) == 1);
    m_backupPictures->setChecked(prefs.backupPicturesToo == 1);
    m_toolBar->setChecked(prefs.toolBarOn == 1);
    m_baseDir->setText(prefs.baseDocumentDir);
    m_useBaseDir->setChecked(prefs.useBaseForCategories == 1);
    m_owner->setEditText(prefs.baseOwnerName);
    m_useOwner->setChecked(prefs.useBaseOwner == 1);
    m_toolTips->setFocus();
}

// Moves the fields into the preferences, then closes and writes the file. All widgets are read
// before closeWindow(), and what follows it uses a local copy of the path and references to
// objects outside the window.
void SetupWindow::SaveQuorvexSetup()
{
    AppContext& context = services().context;
    // This is a reference to the preferences in the application context, so each assignment below
    // takes effect for the running program before the file is written.
    Preferences& prefs = context.prefs;
    StatusSink& status = services().status;

    prefs.toolBarOn = m_toolBar->isChecked() ? 1 : 0;
    // Applied at once through the switches, so the tool bar follows the box without a restart.
    m_switches.setToolBarShown(prefs.toolBarOn == 1);
    status.SetStat(prefs.toolBarOn == 1
            ? QStringLiteral("The toolbar area has now been turned on.")
            : QStringLiteral("The toolbar area has now been turned off."),
        StatusKind::Info);

    prefs.toolTipsOn = m_toolTips->isChecked() ? 1 : 0;
    m_switches.setToolTipsShown(prefs.toolTipsOn == 1);
    // Written last: this is the message left in the status bar.
    status.SetStat(prefs.toolTipsOn == 1
            ? QStringLiteral("The global form tool tips have now been turned on.")
            : QStringLiteral("The global form tool tips have now been turned off."),
        StatusKind::Info);

    // These settings are just stored here; unlike the two above, no switch is called for them.
    prefs.fadingOn = m_fading->isChecked() ? 1 : 0;
    prefs.snapOn = m_snap->isChecked() ? 1 : 0;
    prefs.backupOnExit = QString::number(m_backup->isChecked() ? 1 : 0);
    prefs.backupPicturesToo = m_backupPictures->isChecked() ? 1 : 0;
    prefs.baseDocumentDir = m_baseDir->text();
    prefs.useBaseForCategories = m_useBaseDir->isChecked() ? 1 : 0;
    prefs.baseOwnerName = m_owner->currentText();
    prefs.useBaseOwner = m_useOwner->isChecked() ? 1 : 0;

    // Copied before the window closes, for the write and for the error text below.
    const QString file = context.paths.preferencesFile;
    closeWindow();
    // A failed write is reported after the messages above and so replaces them in the status bar.
    // The new values stay in force in memory for this session.
    if (!SavePreferencesFile(file, prefs))
        status.SetStat(file + QStringLiteral(" could not be written"), StatusKind::Error);
}

// Puts the chosen folder into the read-only field. The preferences keep the old folder until Save.
void SetupWindow::GetDocumentBase()
{
    Requesters* requesters = services().platform.requesters;
    if (!requesters)
        return;
    // The last argument is empty, so no starting folder is handed to the requester, not even the
    // one now in the field.
    const QString folder
        = requesters->chooseFolder(this, QStringLiteral("Document base path"), QString());
    // An empty result means no folder was chosen, and the present path stays.
    if (!folder.isEmpty())
        m_baseDir->setText(folder);
}

SetupWindow* OpenSetupQuorvex(FormServices& services, WindowSwitches& switches)
{
    // Holds the form slot, so no record form can open beside it and have its state reset
    // when the setup closes.
    if (!services.context.form.claim(
            FormAction::Tool, std::nullopt, QStringLiteral("Setup Quorvex"))) {
        // Brings up the form that holds the slot, so the user sees why the setup did not open.
        showOpenForm(services);
        return nullptr;
    }
    auto* window = new SetupWindow(services, switches);
    if (!window->showWindow())
        return nullptr;
    // fill() set this focus while the window was still hidden; it is set again now that the window
    // is shown.
    window->toolTipsBox()->setFocus();
    return window;
}

} // namespace quorvex
