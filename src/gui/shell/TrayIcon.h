// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>

class QWidget;

namespace quorvex {

// Hides the main window to the system tray when it is minimised and brings it back on a
// left click of the tray icon. Where the desktop has no tray, minimising just minimises.
class TrayIcon final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrayIcon)

public:
    static QString toolTip();

    // `trayAvailable` is the desktop's answer unless a test decides.
    explicit TrayIcon(
        QWidget* mainWindow, bool trayAvailable = QSystemTrayIcon::isSystemTrayAvailable());
    ~TrayIcon() override;

    bool isTrayHidden() const { return m_trayHidden; } // TrayHidden
    bool isAvailable() const { return m_available; }
    QSystemTrayIcon* icon() const { return m_icon; }

    // The minimised window goes to the tray (once).
    void hideToTray();
    // What a click on the tray icon does: a left click while hidden restores the window.
    void activated(QSystemTrayIcon::ActivationReason reason);

private:
    QPointer<QWidget> m_window;
    QSystemTrayIcon* m_icon = nullptr;
    bool m_available;
    bool m_trayHidden = false;
};

} // namespace quorvex
