// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/WindowBehaviour.h"

#include "core/app/AppContext.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <algorithm>

namespace quorvex {

namespace {

// Fades windows in and out, closes them with the focus handed back, and snaps moved windows to the
// screen's work area. Two dynamic properties on a window mark its state: one is set while close()
// runs, so that its close handler can ask who is closing it, the other while it fades out.
const char* const ClosingProperty = "quorvexClosingThroughBehaviour";
const char* const FadingOutProperty = "quorvexFadingOut";

// One fade step: the new opacity, a repaint, and the 10 ms pause between steps.
void showOpacity(QWidget* window, int opacity)
{
    window->setWindowOpacity(opacity / 255.0);
    // Clicks and keys wait until the fade is over, but timers and deferred work still run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
}

} // namespace

// Returns true once the window is fully opaque, and false for a null window or one hidden or freed
// during the fade.
bool FadeInMyWindow(QWidget* window, int step, const Preferences& prefs)
{
    if (!window)
        return false;
    if (prefs.fadingOn != 1 || step <= 0) {
        window->setWindowOpacity(1.0);
        window->show();
        return true;
    }
    const QPointer<QWidget> alive(window);
    // The last step is capped: a step of 100 gives 0, 100, 200, 255.
    for (int opacity = 0;; opacity = std::min(opacity + step, 255)) {
        window->setWindowOpacity(opacity / 255.0);
        // Shown only once it is fully transparent, so it doesn't flash up first.
        if (opacity == 0) {
            window->show();
            window->raise();
        }
        showOpacity(window, opacity);
        if (!alive || !window->isVisible())
            return false;
        if (opacity == 255)
            return true;
    }
}

WindowBehaviour::WindowBehaviour(AppContext& context)
    : m_context(context)
{ }

void WindowBehaviour::setMainWindow(QWidget* mainWindow, std::function<void(int)> returnToList)
{
    m_mainWindow = mainWindow;
    m_returnToList = std::move(returnToList);
}

bool WindowBehaviour::FadeInMyWindow(QWidget* window, int step) const
{
    return quorvex::FadeInMyWindow(window, step, m_context.prefs);
}

void WindowBehaviour::CloseMyWindow(QWidget* window, WindowRole role, int step)
{
    // The fade runs the event loop, so a second close request can arrive here meanwhile; it is
    // dropped.
    if (!window || window->property(FadingOutProperty).toBool())
        return;
    // Read before the reset below, because the list needs it at the end.
    const int editRow = m_context.form.editRow;
    // A lookup or a view gives the focus back to the form it serves.
    const QPointer<QWidget> owner
        = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (role == WindowRole::RecordForm || role == WindowRole::ToolWindow)
        m_context.form.reset();
    if (m_context.prefs.fadingOn == 1 && step > 0 && window->isVisible()) {
        // From where it is: a window closed while it still faded in goes at once. The steps
        // run the event loop: whatever frees the window meanwhile ends the close.
        const QPointer<QWidget> alive(window);
        window->setProperty(FadingOutProperty, true);
        // Half opaque with a step of 50 gives 127, 77, 27, then the loop ends.
        for (int opacity = int(window->windowOpacity() * 255); opacity > 0; opacity -= step) {
            showOpacity(window, opacity);
            if (!alive)
                return;
        }
        window->setProperty(FadingOutProperty, QVariant());
        window->hide();
    }
    // Called from the window's own closeEvent (its close box), close() refuses to run
    // again; hiding first makes the window go either way.
    window->hide();
    window->setProperty(ClosingProperty, true);
    const bool closed = window->close();
    window->setProperty(ClosingProperty, QVariant());
    // A window that is kept and shown again must not stay transparent.
    window->setWindowOpacity(1.0);
    // A refused close() does not delete the window, so it is done here, deferred because its own
    // closeEvent may still be running.
    if (!closed && window->testAttribute(Qt::WA_DeleteOnClose))
        window->deleteLater();

    // The main window's list is left alone when the focus goes back to a visible form.
    if (role == WindowRole::Secondary && owner && owner != m_mainWindow && owner->isVisible()) {
        owner->activateWindow();
        return;
    }
    if (role != WindowRole::Main && m_mainWindow && window != m_mainWindow) {
        m_mainWindow->activateWindow();
        if (m_returnToList)
            m_returnToList(editRow);
    }
}

bool WindowBehaviour::isClosingThroughBehaviour(const QWidget* window)
{
    return window && window->property(ClosingProperty).toBool();
}

WindowSnapper::WindowSnapper(const Preferences& prefs, QObject* parent)
    : QObject(parent)
    , m_prefs(prefs)
{ }

bool WindowSnapper::eventFilter(QObject* watched, QEvent* event)
{
    // The move() below sends another Move event, which m_moving keeps from being snapped again.
    if (event->type() != QEvent::Move || m_moving || m_prefs.snapOn != 1
        || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    auto* window = static_cast<QWidget*>(watched);
    // The tool tip type shares bits with other window types, so the whole value is compared.
    if (!window->isWindow() || !window->isVisible()
        || (window->windowFlags() & Qt::ToolTip) == Qt::ToolTip)
        return QObject::eventFilter(watched, event);
    const QScreen* screen = window->screen();
    if (!screen)
        return QObject::eventFilter(watched, event);

    const QRect area = screen->availableGeometry();
    const QRect frame = window->frameGeometry();
    // QRect's right() is one less than left plus width: left 100 and width 300 give 399, while the
    // edge used here is 400.
    const SnapRect proposed{
        frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    const SnapRect snapped = applySnapRule(proposed,
        {area.left() + area.width(), area.top() + area.height(), SnapDistance}, m_latches);
    if (!(snapped == proposed)) {
        m_moving = true;
        window->move(snapped.left, snapped.top);
        m_moving = false;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvex
