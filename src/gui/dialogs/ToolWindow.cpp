/*
 * Gives a top-level tool window its frame, keys, tips and one way to close. Escape and the close
 * box both end in closeWindow, which hands the window to the main window's WindowBehaviour. The
 * close event that arrives during that hand-over is accepted, and WA_DeleteOnClose then frees the
 * object, so no pointer to it may be kept past closing.
 */
#include "dialogs/ToolWindow.h"

#include "shell/MainWindow.h"
#include "widgets/BalloonTips.h"

#include <QCloseEvent>
#include <QShortcut>

namespace quorvex {

ToolWindow::ToolWindow(
    MainWindow& main, WindowRole role, const QString& title, const QString& helpTopic)
    : QWidget(nullptr,
        Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
    , m_main(main)
    , m_role(role)
    , m_helpTopic(helpTopic)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(title);
    setWindowIcon(main.windowIcon());
    bindKey(QKeyCombination(Qt::Key_Escape), [this] { closeWindow(); });
    if (!helpTopic.isEmpty()) {
        bindKey(QKeyCombination(Qt::Key_F1), [this] {
            if (HelpViewer* viewer = m_main.platform().help)
                viewer->showTopic(this, m_helpTopic);
        });
    }
}

void ToolWindow::bindKeyTo(QKeyCombination key, std::function<void()> slot)
{
    auto* shortcut = new QShortcut(QKeySequence(key), this);
    shortcut->setContext(Qt::WindowShortcut);
    // A key held down runs the slot once, so F1 does not ask for the topic again and again.
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, std::move(slot));
}

void ToolWindow::attachTip(QWidget* control, const QString& text)
{
    if (m_main.context().prefs.toolTipsOn == 1)
        m_main.tips().MyBalloonToolTips(this, control, text);
}

void ToolWindow::closeWindow()
{
    m_main.behaviour().CloseMyWindow(this, m_role, 8);
}

void ToolWindow::showOverMainWindow()
{
    // The size must be final here, because the centring below halves width() and height().
    adjustSize();
    const QRect main = m_main.frameGeometry();
    move(main.center() - QPoint(width() / 2, height() / 2));
    m_main.behaviour().FadeInMyWindow(this, 10);
    activateWindow();
    raise();
}

void ToolWindow::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    // The close box goes the same way as Escape and the exit button.
    event->ignore();
    // Queued, so that this event handler has returned before the closing starts.
    QMetaObject::invokeMethod(this, &ToolWindow::closeWindow, Qt::QueuedConnection);
}

} // namespace quorvex
