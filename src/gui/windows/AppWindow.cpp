// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/AppWindow.h"

#include "core/app/AppContext.h"
#include "gui/widgets/AccessibleNames.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/ScreenPlacement.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QScrollArea>
#include <QShortcut>
#include <QShowEvent>
#include <QVBoxLayout>

namespace quorvex {

namespace {

// A dialog window, so that the window manager is told whose window it is and keeps it above
// that one; minimise and close in the title bar, with the system menu.
Qt::WindowFlags appWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

} // namespace

AppWindow::AppWindow(
    FormServices& services, WindowRole role, const QString& helpTopic, QWidget* owner)
    : QWidget(owner ? owner : services.mainWindow, appWindowFlags())
    , m_services(services)
    , m_role(role)
    , m_helpTopic(helpTopic)
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (services.mainWindow)
        setWindowIcon(services.mainWindow->windowIcon());

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("windowBody"));
    m_scroll->setWidget(m_body);
    m_body->installEventFilter(this);
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(m_scroll);

    bindKey(QKeySequence(Qt::Key_F1), [this] {
        if (!m_helpTopic.isEmpty() && m_services.platform.help)
            m_services.platform.help->showTopic(this, m_helpTopic);
    });
}

void AppWindow::setOwner(QWidget* owner)
{
    if (owner && owner->window() != parentWidget())
        setParent(owner->window(), windowFlags());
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
    // The tip describes the control to a screen reader even with the balloons switched off.
    if (control && control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(
            QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")));
    if (control && m_services.context.prefs.toolTipsOn == 1)
        m_services.tips.MyBalloonToolTips(this, control, text);
}

bool AppWindow::closeWindow()
{
    // A close that comes while the window fades out (its close box again) is not asked about.
    if (m_closing)
        return true;
    if (!isVisible() || mayClose())
        closeNow();
    return m_closing;
}

void AppWindow::closeNow()
{
    m_closing = true;
    m_services.behaviour.CloseMyWindow(this, m_role, FadeOutStep);
}

void AppWindow::fitToScreen()
{
    if (QLayout* content = m_body->layout())
        content->activate();
    const QSize wanted = m_body->minimumSize() == m_body->maximumSize() ? m_body->minimumSize()
                                                                        : m_body->sizeHint();
    setFixedSize(fittedWindowSize(this, wanted));
}

bool AppWindow::showWindow()
{
    fitToScreen();
    move(centredPosition(this));
    if (!m_services.behaviour.FadeInMyWindow(this, FadeInStep))
        return false;
    raise();
    activateWindow();
    return true;
}

void AppWindow::bringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void AppWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape reaches the window only when no control took it: an open drop-down list or an
    // open cell editor closes itself and keeps the key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        closeWindow();
        return;
    }
    QWidget::keyPressEvent(event);
}

void AppWindow::showEvent(QShowEvent* event)
{
    if (!event->spontaneous()) {
        fitToScreen();
        nameControls(this);
    }
    QWidget::showEvent(event);
}

void AppWindow::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    // The close box and the window manager's close (Alt+F4) close like Escape: through
    // CloseMyWindow, once this close has ended (a window cannot be closed again from inside
    // its own closeEvent).
    event->ignore();
    QMetaObject::invokeMethod(
        this, [this] { closeWindow(); }, Qt::QueuedConnection);
}

bool AppWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_body && event->type() == QEvent::LayoutRequest)
        fitToScreen();
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvex
