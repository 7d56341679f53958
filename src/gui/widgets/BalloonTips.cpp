// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/BalloonTips.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QLabel>
#include <QWidget>
#include <algorithm>

namespace quorvex {

// Keeps one tip text per registered control and shows the text in a single label shared by all of
// them. The object installs itself as event filter on each control: a ToolTip event looks up the
// control's entry and shows the balloon, while leaving, clicking, typing, hiding or deactivating
// takes it away. Entries go when their window is detached or their control is destroyed.
BalloonTips::BalloonTips(QObject* parent)
    : QObject(parent)
{ }

BalloonTips::~BalloonTips()
{
    for (const Entry& entry : m_entries)
        if (entry.control)
            entry.control->removeEventFilter(this);
    // The label has no parent, so nothing else deletes it; if it was never created, this deletes a
    // null pointer, which does nothing.
    delete m_balloon;
}

void BalloonTips::MyBalloonToolTips(QWidget* window, QWidget* control, const QString& text)
{
    if (!window || !control)
        return;
    for (const Entry& entry : m_entries)
        if (entry.window == window && entry.control == control)
            return;
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    m_entries.push_back({window, control, lines});
    // A screen reader says the tip after the control's name.
    if (control->accessibleDescription().isEmpty())
        control->setAccessibleDescription(lines);
    control->installEventFilter(this);
    connect(control, &QObject::destroyed, this, [this](QObject* gone) { forget(gone); });
}

void BalloonTips::RemoveToolTipW(QWidget* window)
{
    // Moves the window's entries to the tail intact, so their controls can still be reached and
    // detached before the erase; the others keep their order.
    const auto first = std::stable_partition(m_entries.begin(), m_entries.end(),
        [window](const Entry& entry) { return entry.window != window; });
    for (auto it = first; it != m_entries.end(); ++it) {
        if (it->control) {
            it->control->removeEventFilter(this);
            // Without this, registering the control again later would stack a second connection on
            // the old one.
            disconnect(it->control, &QObject::destroyed, this, nullptr);
        }
    }
    m_entries.erase(first, m_entries.end());
    hideBalloon();
}

int BalloonTips::countFor(const QWidget* window) const
{
    return int(std::count_if(m_entries.begin(), m_entries.end(),
        [window](const Entry& entry) { return entry.window == window; }));
}

QString BalloonTips::tipFor(const QWidget* control) const
{
    const Entry* entry = find(control);
    return entry ? entry->text : QString();
}

const BalloonTips::Entry* BalloonTips::find(const QObject* control) const
{
    for (const Entry& entry : m_entries)
        if (entry.control == control)
            return &entry;
    return nullptr;
}

void BalloonTips::forget(QObject* control)
{
    // Qt clears the QPointers to an object before it emits destroyed(), so the dying control's
    // entry is normally found by its null pointer, not by address.
    std::erase_if(m_entries, [control](const Entry& entry) {
        return entry.control.isNull() || entry.control == control;
    });
}

void BalloonTips::showBalloon(const QWidget* control, const QPoint& globalPos)
{
    const Entry* entry = find(control);
    if (!entry)
        return;
    if (!m_balloon) {
        m_balloon
            = new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        // Plain text keeps a "<" in a tip from being read as markup.
        m_balloon->setTextFormat(Qt::PlainText);
        m_balloon->setWordWrap(true);
        m_balloon->setMargin(4);
        m_balloon->setStyleSheet(
            QStringLiteral("QLabel { background-color: rgb(10, 140, 245); color: black;"
                           " border: 1px solid rgb(0, 70, 140); border-radius: 4px; }"));
    }
    // Lines longer than the wrap width are wrapped; shorter texts keep their own width.
    const QFontMetrics metrics(m_balloon->font());
    int natural = 0;
    for (const QString& line : entry->text.split(QLatin1Char('\n')))
        natural = std::max(natural, metrics.horizontalAdvance(line));
    // Margin 4 plus the style sheet's 1 pixel border, on both sides, makes 10. A widest line of
    // 120 pixels gives a width of 131, one of 500 gives 290 + 11 = 301.
    const int frame = 2 * (m_balloon->margin() + 1);
    m_balloon->setText(entry->text);
    m_balloon->setFixedWidth(std::min(natural, WrapWidth) + frame + 1);
    // Text and width must be set first, as the wrapped height depends on both.
    m_balloon->setFixedHeight(m_balloon->heightForWidth(m_balloon->width()));
    m_balloon->move(globalPos + QPoint(12, 16));
    m_balloon->show();
}

void BalloonTips::hideBalloon()
{
    if (m_balloon)
        m_balloon->hide();
}

bool BalloonTips::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (find(watched)) {
            const auto* help = static_cast<QHelpEvent*>(event);
            showBalloon(static_cast<QWidget*>(watched), help->globalPos());
            // Stops Qt from handling the tool tip event as well.
            return true;
        }
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        // Hides without consuming the event, so the control still gets its click or key.
        if (find(watched))
            hideBalloon();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvex
