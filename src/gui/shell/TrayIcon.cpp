// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/TrayIcon.h"

#include "core/text/Dates.h"

#include <QIcon>
#include <QWidget>

namespace quorvex {

// Moves the window between the screen and the system tray. The icon is made at the first hiding
// and reused afterwards, and its click signal leads back to the restoring method. One flag says
// which state holds, so repeated hiding or a stray click changes nothing.
QString TrayIcon::toolTip()
{
    return TitlePrefix() + QStringLiteral("  Yalvorn Quorvex v1.11.0");
}

TrayIcon::TrayIcon(QWidget* mainWindow, bool trayAvailable)
    : QObject(mainWindow)
    , m_window(mainWindow)
    , m_available(trayAvailable)
{ }

TrayIcon::~TrayIcon() = default;

void TrayIcon::hideToTray()
{
    if (!m_available || m_trayHidden || !m_window)
        return;
    if (!m_icon) {
        m_icon = new QSystemTrayIcon(this);
        m_icon->setIcon(QIcon(QStringLiteral(":/desktop/icons/quorvex.svg")));
        m_icon->setToolTip(toolTip());
        connect(m_icon, &QSystemTrayIcon::activated, this, &TrayIcon::activated);
    }
    m_trayHidden = true;
    m_window->hide();
    m_icon->show();
}

void TrayIcon::activated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason != QSystemTrayIcon::Trigger || !m_trayHidden || !m_window)
        return;
    m_trayHidden = false;
    if (m_icon)
        m_icon->hide();
    // showNormal() also clears the minimised state, which a plain show() would keep.
    m_window->showNormal();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace quorvex
