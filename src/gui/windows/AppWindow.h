// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/widgets/WindowBehaviour.h"

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

class QScrollArea;

namespace quorvex {

struct FormServices;

// The base of every window but the main window: record forms, tool windows and lookups.
// It is a dialog window transient for its owner (the main window, or the form a lookup
// serves), so that every window manager keeps it above that owner. It closes through
// CloseMyWindow on Escape and the close box, opens its help topic on F1, attaches its
// balloon tips while tool tips are on, fades in and out in the shared steps, and frees
// itself once closed. The openers of windows return nullptr for a window that was closed
// while it opened.
//
// Its controls are laid out on body(), which sits in a scroll area: the window takes the
// size of its content, but never more than the screen's work area, and the content scrolls
// when the screen is smaller.
class AppWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppWindow)

public:
    static constexpr int FadeInStep = 10;
    static constexpr int FadeOutStep = 8;

    WindowRole role() const { return m_role; }
    FormServices& services() const { return m_services; }
    const QString& helpTopic() const { return m_helpTopic; }
    // The window this one is transient for.
    QWidget* owner() const { return parentWidget(); }
    // Makes the window transient for another window (before it is shown).
    void setOwner(QWidget* owner);

    // The widget every control of the window is laid out on.
    QWidget* body() const { return m_body; }

    // CloseMyWindow with this window's role, once mayClose() allows it; true when the window
    // closed or is closing already.
    bool closeWindow();
    // Centres the window on its owner's screen, inside the work area, fades it in and makes
    // it the active window. The fade runs the event loop: a window closed meanwhile (its
    // close box, the end of the run) may be freed already when this returns false, so the
    // caller must not touch it then. True when the window is open.
    [[nodiscard]] bool showWindow();
    // Shows the window again in front of its owner, with the focus (a window asked for again).
    void bringToFront();

protected:
    AppWindow(FormServices& services, WindowRole role, const QString& helpTopic = {},
        QWidget* owner = nullptr);

    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    // A window that turns out to serve another purpose than it was made for (a record form
    // shown as a read-only view) closes with that purpose's role.
    void setRole(WindowRole role) { m_role = role; }
    // A key of this window, working whichever of its controls has the focus.
    void bindKey(const QKeySequence& key, std::function<void()> action);
    // MyBalloonToolTips for a control, only while tool tips are switched on.
    void attachTip(QWidget* control, const QString& text);
    // Asked before the window closes by any way but a save; false keeps it open.
    virtual bool mayClose() { return true; }
    // CloseMyWindow at once, without asking mayClose() (after a save).
    void closeNow();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Sizes the window to its content, within the work area less the window's frame.
    void fitToScreen();

    FormServices& m_services;
    WindowRole m_role;
    QString m_helpTopic;
    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    bool m_closing = false; // CloseMyWindow has started on it
};

} // namespace quorvex
