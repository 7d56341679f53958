// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/window/SnapRule.h"

#include <QObject>
#include <QPointer>
#include <functional>

class QWidget;

namespace quorvex {

struct AppContext;
struct Preferences;

// How closing a window treats the shared form state.
enum class WindowRole
{
    Main, // the main window: the form state stays
    RecordForm, // a record form: closing it resets the form state
    ToolWindow, // a window holding the form slot (setup, dump): closing it resets the state too
    Secondary, // a lookup, a lent-item view, quick keys, about: the form behind it keeps its state
};

// FadeInMyWindow: shows a window, fading it in in steps of `step` (of 255) every 10 ms when
// fading is switched on. The steps run the event loop, so the window may be closed, or even
// freed, before the fade ends: the fade stops then and returns false, and the caller must
// not touch the window any more. True when the window is shown.
bool FadeInMyWindow(QWidget* window, int step, const Preferences& prefs);

// The behaviours every window shares: showing and closing with a fade, the form-state reset
// and the return to the master list after a form closes.
class WindowBehaviour final
{
public:
    explicit WindowBehaviour(AppContext& context);

    // The main window and how it highlights a master-list row again (-1: none).
    void setMainWindow(QWidget* mainWindow, std::function<void(int row)> returnToList);

    bool FadeInMyWindow(QWidget* window, int step = 10) const;
    // Closes a window (fading out when fading is on), resets the form state unless the
    // window is the main window or a secondary one, and gives the main window the focus
    // back with the row highlighted that was highlighted before; a secondary window opened
    // from a form gives the focus back to that form. A window already fading out is left to
    // the close that started it.
    void CloseMyWindow(QWidget* window, WindowRole role, int step = 8);

    // True while CloseMyWindow closes this window: a closeEvent seeing it accepts, any other
    // closeEvent should ignore itself and call CloseMyWindow.
    static bool isClosingThroughBehaviour(const QWidget* window);

private:
    AppContext& m_context;
    QPointer<QWidget> m_mainWindow;
    std::function<void(int)> m_returnToList;
};

// WindowCallback's snapping: moves every top-level window that is being dragged to the
// work-area edges it comes near, while snapping is switched on.
class WindowSnapper final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WindowSnapper)

public:
    static constexpr int SnapDistance = 50;

    explicit WindowSnapper(const Preferences& prefs, QObject* parent = nullptr);

    const SnapLatches& latches() const { return m_latches; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Preferences& m_prefs;
    SnapLatches m_latches;
    bool m_moving = false;
};

} // namespace quorvex
