#pragma once

#include "platform/Platform.h"

namespace quorvex {

class DesktopShell final : public Shell
{
public:
    bool openUrl(const QUrl& url) override;
    bool runDocument(const QString& absolutePath, std::function<void()> ended) override;
};

class DesktopMessageBoxes final : public MessageBoxes
{
public:
    void error(QWidget* parent, const QString& title, const QString& text) override;
    void information(QWidget* parent, const QString& title, const QString& text) override;
    SaveChoice askToSave(QWidget* parent, const QString& title, const QString& text) override;
    bool confirm(QWidget* parent, const QString& title, const QString& text) override;
};

} // namespace quorvex
