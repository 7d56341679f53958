// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/platform/Platform.h"

#include <chrono>

namespace quorvex {

// Hands links and files to the desktop's open command (xdg-open) and reads its answer: an
// exit status of 0 means a handler took it, any other status that none did. An open command
// still running after `answerWait` is running the handler itself, which took the link or file.
class DesktopShell final : public Shell
{
public:
    explicit DesktopShell(
        QString opener = QStringLiteral("xdg-open"), std::chrono::milliseconds answerWait = {});
    bool openUrl(const QUrl& url) override;
    void runDocument(const QString& absolutePath, std::function<void(HandOff)> answered,
        std::function<void()> ended) override;

private:
    QString m_opener;
    std::chrono::milliseconds m_answerWait;
};

class DesktopMessageBoxes final : public MessageBoxes
{
public:
    void error(QWidget* parent, const QString& title, const QString& text) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askToSave(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
    int choose(QWidget* parent, const QString& title, const QString& text,
        const QStringList& choices) override;
};

} // namespace quorvex
