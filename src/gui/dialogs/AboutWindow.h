// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/windows/ToolWindow.h"

class QLabel;
class QTextEdit;

namespace quorvex {

// The about window: a banner across the top and a short rich text about the program. It
// can open beside a record form and leaves that form's state alone when it closes.
class AboutWindow final : public ToolWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutWindow)

public:
    static constexpr const char* BannerResource = ":/pictures/about-banner.png";
    static constexpr const char* TextResource = ":/text/about.rtf";

    explicit AboutWindow(FormServices& services);

    QLabel* banner() const { return m_banner; }
    QTextEdit* textBox() const { return m_text; }
    // False when the about text could not be read as RTF (the box then stays empty).
    bool textLoaded() const { return m_loaded; }

private:
    QLabel* m_banner = nullptr;
    QTextEdit* m_text = nullptr;
    bool m_loaded = false;
};

// Opens the about window (menu "About Quorvex(c)", Alt+A, the tool-bar button).
AboutWindow* AboutQuorvex(FormServices& services);

} // namespace quorvex
