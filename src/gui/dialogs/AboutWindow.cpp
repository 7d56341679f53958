// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/AboutWindow.h"

#include "core/app/AppContext.h"
#include "core/text/Dates.h"
#include "gui/notes/NoteActions.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"

#include <QFile>
#include <QLabel>
#include <QTextEdit>
#include <QVBoxLayout>

namespace quorvex {

// Builds a fixed-size window with a banner above a read-only rich text, both taken from the
// program's resources. The constructor notes whether the text loaded; a text that did not load
// does not stop AboutQuorvex from showing the window.
AboutWindow::AboutWindow(FormServices& services)
    : ToolWindow(services, WindowRole::Secondary,
        TitlePrefix() + QStringLiteral("  About Quorvex(c)"), QStringLiteral("index.html"))
{
    m_banner = new QLabel(this);
    m_banner->setFixedSize(320, 80);
    m_banner->setPixmap(QPixmap(QLatin1String(BannerResource)));
    m_banner->setScaledContents(true);

    m_text = new QTextEdit(this);
    m_text->setFixedSize(320, 215);
    m_text->setReadOnly(true);
    m_text->setAccessibleName(QStringLiteral("About Quorvex"));
    m_text->setLineWrapMode(QTextEdit::WidgetWidth);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSize(12);
    m_text->setFont(font);
    m_text->document()->setDefaultFont(font);

    QFile text(QString::fromLatin1(TextResource));
    // When the resource cannot be opened, m_loaded keeps its initial false.
    if (text.open(QIODevice::ReadOnly))
        m_loaded = CatchRTF(*m_text, text.readAll());
    // Has to follow the loading, as it works on the document's content.
    themeDocumentColours(*m_text->document(), m_text->palette());
    m_text->moveCursor(QTextCursor::Start);

    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_banner);
    layout->addWidget(m_text);
    // The banner's 80 and the text's 215 make 295, with no margins or spacing between.
    body()->setFixedSize(320, 295);
    attachTip(m_banner, QStringLiteral("Just a quick about screen!"));
}

AboutWindow* AboutQuorvex(FormServices& services)
{
    auto* window = new AboutWindow(services);
    if (!window->textLoaded())
        services.status.SetStat(
            QStringLiteral("The about text could not be shown"), StatusKind::Error);
    // Read before showWindow, as the window is not touched again when that fails.
    const QString title = window->windowTitle();
    if (!window->showWindow())
        return nullptr;
    services.status.SetStat(title, StatusKind::Info);
    return window;
}

} // namespace quorvex
