#pragma once

#include "platform/Platform.h"

#include <QPointer>
#include <QTextBrowser>

namespace quorvex {

// A plain help viewer: shows a help page of the program's resources (":/help/<topic>") in
// a browser window of its own. Stands in until the full help window is there.
class ResourceHelpViewer final : public HelpViewer
{
public:
    ~ResourceHelpViewer() override;
    void showTopic(QWidget* parent, const QString& topic) override;

    QTextBrowser* browser() const { return m_browser; }

private:
    QPointer<QTextBrowser> m_browser;
};

} // namespace quorvex
