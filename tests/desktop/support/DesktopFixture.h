// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A running main window over a real database file, shown on the desktop that
// run-on-desktop.sh started, with real message boxes answered as a user answers them: by keys
// or a click sent through the display.

#include "XDisplay.h"
#include "gui/platform/DesktopPlatform.h"
#include "support/FormFixture.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <optional>
#include <variant>

namespace quorvex::test {

class DesktopFixture : public FormFixture
{
protected:
    // How the next question box is answered: keys pressed on it, or a click on one of its
    // buttons. A box that comes with no answer set is counted and cancelled.
    using Answer = std::variant<QString, QMessageBox::StandardButton>;

    void SetUp() override
    {
        FormFixture::SetUp();
        ASSERT_TRUE(shownAndActive(window.get()));
        m_watch.setInterval(50);
        QObject::connect(&m_watch, &QTimer::timeout, [this] { answerBox(); });
        m_watch.start();
    }

    void TearDown() override
    {
        m_watch.stop();
        FormFixture::TearDown();
    }

    MessageBoxes& messageBoxes() override { return desktopMessages; }

    void answerNextBox(Answer answer) { m_answer = std::move(answer); }

    // Waits until a window is shown, framed by the window manager and holds the display's
    // keyboard focus, and still holds it once the requests its showing left behind (an
    // activation Qt defers until the window is mapped) have been taken.
    static bool shownAndActive(QWidget* window)
    {
        if (!window)
            return false;
        const auto active = [window] {
            const QWindow* handle = window->window()->windowHandle();
            return handle && handle->isActive() && hasXFocus(window);
        };
        if (!QTest::qWaitForWindowActive(window) || !eventually(active))
            return false;
        settle();
        return eventually(active);
    }

    DesktopMessageBoxes desktopMessages;
    QStringList questions; // the texts of the question boxes shown
    int unanswered = 0; // boxes that came when none was expected

private:
    void answerBox()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box == m_answered || !box->isActiveWindow())
            return;
        m_answered = box;
        questions << box->text();
        if (!m_answer) {
            ++unanswered;
            box->reject();
            return;
        }
        const Answer answer = *m_answer;
        m_answer.reset();
        if (const auto* keys = std::get_if<QString>(&answer))
            pressKeys(*keys);
        else
            clickOn(box->button(std::get<QMessageBox::StandardButton>(answer)));
    }

    QTimer m_watch;
    QPointer<QMessageBox> m_answered;
    std::optional<Answer> m_answer;
};

} // namespace quorvex::test
