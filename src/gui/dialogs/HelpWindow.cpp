// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/HelpWindow.h"

#include "core/text/Dates.h"
#include "gui/dialogs/HelpTopics.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QShortcut>
#include <QSplitter>
#include <QTextBrowser>
#include <QWindow>

namespace quorvex {

namespace {

// Shows help pages beside a contents list and keeps the two in step. A click in the list goes
// through showTopic, which loads the page; links followed in the page come back through
// sourceChanged to syncContents, which moves the list's current row. HelpWindowViewer creates the
// window on first use, ties it to the window that asked and brings it to the front.
QUrl topicUrl(const QString& topic)
{
    return QUrl(QStringLiteral("qrc:/help/") + topic);
}

} // namespace

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(TitlePrefix() + QStringLiteral("  Quorvex(c) help"));
    m_contents = new QListWidget(this);
    for (const HelpTopic& topic : helpTopics()) {
        auto* item = new QListWidgetItem(topic.title, m_contents);
        // The row carries its topic name, which the click handlers pass to showTopic and
        // syncContents compares with the page shown.
        item->setData(Qt::UserRole, topic.topic);
    }
    m_browser = new QTextBrowser(this);
    // Links to outside addresses go to the desktop's browser, while links between help pages stay
    // in this view.
    m_browser->setOpenExternalLinks(true);
    m_browser->setSearchPaths({QStringLiteral(":/help")});

    auto* splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({200, 560});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(splitter);
    resize(780, 560);

    connect(m_contents, &QListWidget::itemActivated, this,
        [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    connect(m_contents, &QListWidget::itemClicked, this,
        [this](QListWidgetItem* item) { showTopic(item->data(Qt::UserRole).toString()); });
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] { syncContents(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::setReturnWindow(QWidget* window)
{
    m_returnTo = window;
    // The window manager learns whose window the help is when it is shown.
    winId();
    // The winId() call above creates the native window, without which windowHandle() could be null
    // below.
    QWindow* owner = window ? window->windowHandle() : nullptr;
    // Leaving early when the owner is unchanged spares a visible help window the hide and show
    // below.
    if (windowHandle()->transientParent() == owner)
        return;
    const bool shown = isVisible();
    if (shown)
        hide();
    windowHandle()->setTransientParent(owner);
    if (shown)
        show();
}

QString HelpWindow::showTopic(const QString& topic)
{
    // An unknown name falls back to the index, and the return value tells the caller so.
    const QString shown = isHelpTopic(topic) ? topic : QStringLiteral("index.html");
    m_browser->setSource(topicUrl(shown));
    syncContents();
    return shown;
}

QString HelpWindow::currentTopic() const
{
    // The last part of the address is the topic name: "qrc:/help/quick-keys.html" gives
    // "quick-keys.html".
    return m_browser->source().fileName();
}

void HelpWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // The guarded pointer turns null if that window was destroyed meanwhile, and a hidden window
    // is not activated.
    if (m_returnTo && m_returnTo->isVisible())
        m_returnTo->activateWindow();
}

// A page that is not in the contents leaves the current row where it was. Signals are blocked
// while the row moves, so listeners do not take it for a choice by the user.
void HelpWindow::syncContents()
{
    const QString topic = currentTopic();
    for (int i = 0; i < m_contents->count(); ++i) {
        if (m_contents->item(i)->data(Qt::UserRole).toString() == topic) {
            const QSignalBlocker block(m_contents);
            m_contents->setCurrentRow(i);
            return;
        }
    }
}

HelpWindowViewer::~HelpWindowViewer()
{
    // The window is made without a parent, so the viewer has to delete it. The pointer may be
    // null, which delete accepts.
    delete m_window;
}

void HelpWindowViewer::showTopic(QWidget* parent, const QString& topic)
{
    if (!m_window) {
        m_window = new HelpWindow;
        if (parent) {
            const QRect over = parent->window()->frameGeometry();
            // Centred over the caller's window at creation; later calls leave it where the user
            // put it. At 780 by 560 the offset is (390, 280), so a centre of (1000, 600) puts the
            // corner at (610, 320).
            m_window->move(over.center() - QPoint(m_window->width() / 2, m_window->height() / 2));
        }
    }
    m_window->setReturnWindow(parent ? parent->window() : nullptr);
    m_window->showTopic(topic);
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

} // namespace quorvex
