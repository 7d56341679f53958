#pragma once

#include "widgets/WindowBehaviour.h"

#include <QString>
#include <QWidget>

namespace quorvex {

class MainWindow;

// The common ground of the setup, dump, quick keys and about windows: a top-level window
// of the main window's program that closes through CloseMyWindow (Escape, the close box),
// opens a help topic on F1 when it has one, and frees itself once closed.
class ToolWindow : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ToolWindow)

public:
    MainWindow& mainWindow() const { return m_main; }
    QString helpTopic() const { return m_helpTopic; }

    // CloseMyWindow with this window's role and step 8.
    void closeWindow();
    // Places the window over the middle of the main window and fades it in
    // (FadeInMyWindow with step 10), making it the active window.
    void showOverMainWindow();

protected:
    ToolWindow(MainWindow& main, WindowRole role, const QString& title, const QString& helpTopic);

    // Binds a key of this window to a slot.
    template <typename Slot> void bindKey(QKeyCombination key, Slot slot);

    // MyBalloonToolTips for a control, only while tool tips are switched on.
    void attachTip(QWidget* control, const QString& text);

    void closeEvent(QCloseEvent* event) override;

private:
    void bindKeyTo(QKeyCombination key, std::function<void()> slot);

    MainWindow& m_main;
    WindowRole m_role;
    QString m_helpTopic;
};

template <typename Slot> void ToolWindow::bindKey(QKeyCombination key, Slot slot)
{
    bindKeyTo(key, std::function<void()>(std::move(slot)));
}

} // namespace quorvex
