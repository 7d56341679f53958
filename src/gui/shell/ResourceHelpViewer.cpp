/*
 * Looks a topic up among the built-in help pages and shows it, or a short notice, in one browser
 * window that is created on first use and then reused.
 */
#include "shell/ResourceHelpViewer.h"

#include <QFile>
#include <QTextBrowser>
#include <QUrl>

namespace quorvex {

ResourceHelpViewer::~ResourceHelpViewer()
{
    // The browser has no parent to delete it.
    delete m_browser;
}

void ResourceHelpViewer::showTopic(QWidget* parent, const QString& topic)
{
    Q_UNUSED(parent);
    if (!m_browser) {
        m_browser = new QTextBrowser;
        // Closing only hides the window, so the next topic can use it again.
        m_browser->setAttribute(Qt::WA_DeleteOnClose, false);
        m_browser->setOpenExternalLinks(true);
        m_browser->setSearchPaths({QStringLiteral(":/help")});
        m_browser->resize(640, 520);
    }
    const QString page = QStringLiteral(":/help/") + topic;
    if (QFile::exists(page)) {
        // QFile takes ":/help/x", but the URL has to read "qrc:/help/x".
        m_browser->setSource(QUrl(QStringLiteral("qrc") + page));
    } else {
        m_browser->setPlainText(
            QStringLiteral("The help topic \"%1\" is not available.").arg(topic));
    }
    m_browser->setWindowTitle(QStringLiteral("Quorvex help - ") + topic);
    m_browser->show();
    m_browser->raise();
    m_browser->activateWindow();
}

} // namespace quorvex
