#pragma once

#include "widgets/WindowBehaviour.h"

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>

namespace quorvex {

struct FormServices;

// The base of every window but the main window: record forms, tool windows and lookups.
// It keeps itself above the main window (its parent, as a window of its own), closes
// through CloseMyWindow on Escape and the close box, opens its help topic on F1, attaches
// its balloon tips while tool tips are on, fades in and out in the shared steps, and frees
// itself once closed.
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

    // CloseMyWindow with this window's role.
    void closeWindow();
    // Centres the window on the screen, fades it in and makes it the active window.
    void showWindow();

protected:
    AppWindow(FormServices& services, WindowRole role, const QString& helpTopic = {});

    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    // A window that turns out to serve another purpose than it was made for (a record form
    // shown as a read-only view) closes with that purpose's role.
    void setRole(WindowRole role) { m_role = role; }
    // A key of this window, working whichever of its controls has the focus.
    void bindKey(const QKeySequence& key, std::function<void()> action);
    // MyBalloonToolTips for a control, only while tool tips are switched on.
    void attachTip(QWidget* control, const QString& text);

    void closeEvent(QCloseEvent* event) override;

private:
    FormServices& m_services;
    WindowRole m_role;
    QString m_helpTopic;
};

} // namespace quorvex
