// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a user's X display does and shows, for the window tests that run on a real X server
// with a window manager: keys and clicks sent through XTest as the display sends them, and
// the window manager's stacking order, transient hints and frames read back from the server.

#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

namespace quorvex::test {

// Presses and releases a key chord such as "Escape", "alt+Down", "ctrl+a" or "alt+F4" (X key
// names), then lets the program take the events it causes.
void pressKeys(const QString& chord);
// Sends the chord and returns at once, before the program has taken it.
void sendKeys(const QString& chord);
// Types a text of plain letters, digits and blanks.
void typeText(const QString& text);
// Moves the pointer to a point of the screen and clicks its left button there.
void clickAt(const QPoint& global);
// Clicks the middle of a widget.
void clickOn(const QWidget* widget);
// Clicks a widget where no other shown window of the program covers it.
void clickUncovered(const QWidget* widget);

// The program's windows from bottom to top, as the window manager stacks them.
std::vector<unsigned long> stackingOrder();
// Whether `upper` is stacked above `lower`.
bool isAbove(const QWidget* upper, const QWidget* lower);
// The window `window` is transient for (WM_TRANSIENT_FOR), 0 for none.
unsigned long transientFor(const QWidget* window);
// The window holding the keyboard focus, as the X server sees it (a client window or one of
// its children).
unsigned long focusWindow();
// Whether the X focus is in this top-level window.
bool hasXFocus(const QWidget* window);
// The whole window as drawn on the screen, frame included, in screen pixels.
QRect frameOnScreen(const QWidget* window);
// The size of the screen in pixels.
QRect screenRect();

// Processes the program's events for a moment, so that what the display sent is taken.
void settle();

} // namespace quorvex::test
