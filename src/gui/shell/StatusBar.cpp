// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/StatusBar.h"

#include "core/rows/ListStatus.h"
#include "gui/widgets/FittedText.h"
#include "gui/widgets/ThemeColours.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quorvex {

namespace {
// Builds a bar of three fields, each an icon beside a fitted text, and routes messages to them by
// kind. The icon paths, the widths and the widget arrays share one index, the field number. Field
// 0 also holds the action button and added indicators. A new message there withdraws the action on
// offer, so a caller writes its message first and offers the action afterwards.
const std::array<const char*, 3> FieldIcons{
    ":/icons/status/messages.svg", ":/icons/status/total.svg", ":/icons/status/count.svg"};
}

StatusBar::StatusBar(QWidget* parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(Height);
    setAutoFillBackground(true);
    QPalette grey = palette();
    const QColor background = themedBackground(QColor(192, 192, 192), grey, QPalette::WindowText);
    grey.setColor(QPalette::Window, background);
    setPalette(grey);
    // Besides the background, the style sheet removes the border that a style may draw around each
    // item.
    setStyleSheet(QStringLiteral("QStatusBar { background-color: %1; }"
                                 " QStatusBar::item { border: none; }")
                      .arg(background.name()));
    setContentsMargins(0, 0, 0, 0);

    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        auto* field = new QWidget(this);
        field->setFixedWidth(FieldWidths[i]);
        auto* layout = new QHBoxLayout(field);
        layout->setContentsMargins(2, 0, 2, 0);
        layout->setSpacing(4);
        auto* icon = new QLabel(field);
        icon->setFixedSize(16, 16);
        icon->setPixmap(QIcon(QLatin1String(FieldIcons[i])).pixmap(16, 16));
        // Messages are cut in the middle, so that the end of a long one ("Ctrl+Z brings
        // it back") stays readable, with the whole text in the tip; a count up to
        // 9 999 999 Items stays readable in smaller type.
        auto* text = i == CountField
            ? new FittedText(FittedText::Fit::Shrink, Qt::ElideRight, field)
            : new FittedText(FittedText::Fit::Elide, Qt::ElideMiddle, field);
        layout->addWidget(icon);
        layout->addWidget(text, 1);
        addWidget(field);
        m_fields[i] = field;
        m_icons[i] = icon;
        m_texts[i] = text;
    }
    // Added after the text, so it stands to its right; it stays hidden until offerAction is
    // called.
    m_action = new QPushButton(m_fields[0]);
    m_action->setFlat(true);
    m_action->setAccessibleName(QStringLiteral("Message action"));
    m_action->setFixedHeight(Height - 2);
    m_action->hide();
    m_fields[0]->layout()->addWidget(m_action);
    connect(m_action, &QPushButton::clicked, this, [this] {
        // The copy keeps the function alive while it runs: an action that writes a message gets to
        // SetStat, which clears m_run. An empty function is not called.
        if (const std::function<void()> run = m_run)
            run();
    });
}

void StatusBar::SetStat(const QString& text, StatusKind kind)
{
    const int index = statusField(kind);
    if (index < 0 || index >= int(m_texts.size()))
        return;
    if (index == 0) {
        m_action->hide();
        m_run = {};
    }
    FittedText* label = m_texts[std::size_t(index)];
    label->setText(statusFieldText(kind, text));
    // repaint() draws at once, without waiting for the event loop that a long operation holds up.
    if (label->isVisible())
        label->repaint();
}

void StatusBar::offerAction(const QString& label, std::function<void()> run)
{
    m_run = std::move(run);
    m_action->setText(label);
    m_action->setAccessibleName(label);
    m_action->show();
}

void StatusBar::addIndicator(QWidget* indicator)
{
    indicator->setParent(m_fields[0]);
    // The field becomes the indicator's parent and so deletes it. Being added after the button, it
    // stands to the right of it.
    m_fields[0]->layout()->addWidget(indicator);
}

QString StatusBar::fieldText(int field) const
{
    if (field < 0 || field >= int(m_texts.size()))
        return {};
    return m_texts[std::size_t(field)]->text();
}

} // namespace quorvex
