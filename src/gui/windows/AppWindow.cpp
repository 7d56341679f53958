#include "windows/AppWindow.h"

#include "app/AppContext.h"
#include "widgets/BalloonTips.h"
#include "windows/FormServices.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QShortcut>

namespace quorvex {

namespace {

// Minimise and close in the title bar, with the system menu; the size stays as laid out.
Qt::WindowFlags appWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

} // namespace

AppWindow::AppWindow(FormServices& services, WindowRole role, const QString& helpTopic)
    : QWidget(services.mainWindow, appWindowFlags())
    , m_services(services)
    , m_role(role)
    , m_helpTopic(helpTopic)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (services.mainWindow)
        setWindowIcon(services.mainWindow->windowIcon());
    bindKey(QKeySequence(Qt::Key_Escape), [this] {
        // Escape on an open drop-down only closes the drop-down.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            return;
        }
        closeWindow();
    });
    bindKey(QKeySequence(Qt::Key_F1), [this] {
        if (!m_helpTopic.isEmpty() && m_services.platform.help)
            m_services.platform.help->showTopic(this, m_helpTopic);
    });
}

void AppWindow::bindKey(const QKeySequence& key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    shortcut->setAutoRepeat(false);
    connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { action(); });
}

void AppWindow::attachTip(QWidget* control, const QString& text)
{
    if (control && m_services.context.prefs.toolTipsOn == 1)
        m_services.tips.MyBalloonToolTips(this, control, text);
}

void AppWindow::closeWindow()
{
    m_services.behaviour.CloseMyWindow(this, m_role, FadeOutStep);
}

void AppWindow::showWindow()
{
    adjustSize();
    const QWidget* main = m_services.mainWindow;
    if (const QScreen* screen = main ? main->screen() : this->screen())
        move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    m_services.behaviour.FadeInMyWindow(this, FadeInStep);
    activateWindow();
    raise();
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    // The close box closes like Escape: through CloseMyWindow, once this close has ended
    // (a window cannot be closed again from inside its own closeEvent).
    event->ignore();
    QMetaObject::invokeMethod(this, &AppWindow::closeWindow, Qt::QueuedConnection);
}

} // namespace quorvex
