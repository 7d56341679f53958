// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/windows/ScreenPlacement.h"

#include "core/window/ScreenCentre.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace quorvex {

namespace {

// Works out how large a window may be and where it goes, counting the frame the window manager
// draws as well as the client area. The frame margins are measured on a real window where possible
// and estimated otherwise; together with the work area they feed both the size and the position.
// Nothing is cached, so a later call picks up the real frame once one exists.
QMargins marginsOf(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return {client.left() - frame.left(), client.top() - frame.top(),
        frame.right() - client.right(), frame.bottom() - client.bottom()};
}

bool isFramed(const QWidget* window)
{
    // Visible alone is not enough: a window can be shown before its frame is known, and its two
    // rectangles are then equal and its margins null.
    return window && window->isVisible() && !marginsOf(window).isNull();
}

bool platformDrawsFrames()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

QMargins expectedFrameMargins(const QWidget* window)
{
    if (!platformDrawsFrames())
        return {};
    if (isFramed(window))
        return marginsOf(window);
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && isFramed(other) && !(other->windowFlags() & Qt::FramelessWindowHint)
            && other->windowType() != Qt::Popup && other->windowType() != Qt::ToolTip)
            return marginsOf(other);
    // Until a window shows its real frame: a title bar and borders on the large side of
    // what window managers draw, so that the frame fits in any case.
    return {8, 40, 8, 8};
}

QRect workAreaOf(const QWidget* window)
{
    const QScreen* screen = nullptr;
    // A hidden window with a parent takes the parent's screen, because it will open over that
    // parent; once visible, its own screen counts, as it may have been moved.
    if (window->isVisible() || !window->parentWidget())
        screen = window->screen();
    else
        screen = window->parentWidget()->window()->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QSize fittedWindowSize(const QWidget* window, const QSize& wanted)
{
    const QRect area = workAreaOf(window);
    if (area.isEmpty())
        return wanted;
    // Asking for the largest size a widget can have turns the fit into the upper limit for the
    // client area.
    const QSize most = fittedClientSize(
        QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX), expectedFrameMargins(window), area);
    // A scroll bar for one direction takes its room from the other.
    const int bar = window->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // With wanted 600x900, most 1000x700 and a bar of 16, the client is first 600x700; the clipped
    // height widens it to 616, and the height stays 700. With wanted 1200x690 the width is clipped
    // to 1000, and the height grows to 700, not 706.
    QSize client = wanted.boundedTo(most);
    if (client.height() < wanted.height())
        client.setWidth(std::min(wanted.width() + bar, most.width()));
    if (client.width() < wanted.width())
        client.setHeight(std::min(wanted.height() + bar, most.height()));
    return client;
}

QPoint centredPosition(const QWidget* window)
{
    return centredTopLeft(window->size().grownBy(expectedFrameMargins(window)), workAreaOf(window));
}

} // namespace quorvex
