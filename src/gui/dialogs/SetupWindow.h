// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/ToolWindow.h"
#include "gui/windows/WindowSwitches.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace quorvex {

// The setup window: the program options and the document import settings of the
// preferences, applied and written when saved, discarded when closed otherwise.
class SetupWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SetupWindow)

public:
    static constexpr const char* HelpTopic = "setup_menu.html";

    SetupWindow(FormServices& services, WindowSwitches& switches);

    // Applies the tool bar and tool tips at once, stores every value in the preferences,
    // closes the window and writes the preferences file.
    void SaveQuorvexSetup();
    // Lets the user pick the base document folder; a cancel keeps the field as it was.
    void GetDocumentBase();

    QTabWidget* tabs() const { return m_tabs; }
    QCheckBox* toolTipsBox() const { return m_toolTips; }
    QCheckBox* fadingBox() const { return m_fading; }
    QCheckBox* snapBox() const { return m_snap; }
    QCheckBox* backupBox() const { return m_backup; }
    QCheckBox* backupPicturesBox() const { return m_backupPictures; }
    QCheckBox* toolBarBox() const { return m_toolBar; }
    QLineEdit* baseDirField() const { return m_baseDir; }
    QToolButton* baseDirButton() const { return m_browse; }
    QCheckBox* useBaseDirBox() const { return m_useBaseDir; }
    QComboBox* ownerField() const { return m_owner; }
    QCheckBox* useOwnerBox() const { return m_useOwner; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* exitButton() const { return m_exit; }

private:
    void build();
    void fill();
    void attachTips();

    WindowSwitches& m_switches;

    QTabWidget* m_tabs = nullptr;
    QCheckBox* m_toolTips = nullptr;
    QCheckBox* m_fading = nullptr;
    QCheckBox* m_snap = nullptr;
    QCheckBox* m_backup = nullptr;
    QCheckBox* m_backupPictures = nullptr;
    QCheckBox* m_toolBar = nullptr;
    QLineEdit* m_baseDir = nullptr;
    QToolButton* m_browse = nullptr;
    QCheckBox* m_useBaseDir = nullptr;
    QComboBox* m_owner = nullptr;
    QCheckBox* m_useOwner = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_exit = nullptr;
};

// Opens the setup window (menu "Setup Quorvex options", Alt+S); does nothing while a record
// form or another form-like window is open. Returns the window, or nullptr when none opened.
SetupWindow* OpenSetupQuorvex(FormServices& services, WindowSwitches& switches);

} // namespace quorvex
