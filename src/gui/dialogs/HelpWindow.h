// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/platform/Platform.h"

#include <QPointer>
#include <QWidget>

class QListWidget;
class QTextBrowser;

namespace quorvex {

// The program's help: the contents on the left, the page on the right. Pages are the HTML
// files of the help resources; links between them work as in a browser.
class HelpWindow final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HelpWindow)

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows a topic ("book-collection.html"); an unknown topic shows the index. Returns the
    // topic shown.
    QString showTopic(const QString& topic);
    QString currentTopic() const;

    // The window the help was asked from: the help stays above it, and it is made active
    // again when the help closes.
    void setReturnWindow(QWidget* window);

    QTextBrowser* browser() const { return m_browser; }
    QListWidget* contents() const { return m_contents; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void syncContents();

    QListWidget* m_contents = nullptr;
    QTextBrowser* m_browser = nullptr;
    QPointer<QWidget> m_returnTo;
};

// Opens topics in one help window, made when first needed.
class HelpWindowViewer final : public HelpViewer
{
public:
    ~HelpWindowViewer() override;
    void showTopic(QWidget* parent, const QString& topic) override;
    HelpWindow* window() const { return m_window; }

private:
    QPointer<HelpWindow> m_window;
};

} // namespace quorvex
