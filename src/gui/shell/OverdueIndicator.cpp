// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/shell/OverdueIndicator.h"

#include "gui/widgets/ThemeColours.h"

#include <QEvent>

namespace quorvex {

using namespace Qt::StringLiterals;

// A flat, bold button with a clock icon that starts hidden; each showCount() call sets its number,
// text and tooltip and decides whether it is seen.
OverdueIndicator::OverdueIndicator(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(u"overdueIndicator"_s);
    setAccessibleName(u"Overdue loans"_s);
    setIcon(QIcon(u":/icons/rows/clock-overdue.svg"_s));
    setIconSize(QSize(16, 16));
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(20);
    setStyleSheet(u"QToolButton { font-weight: bold; padding: 0 2px; }"_s);
    hide();
}

// The colour is set on a change of parent rather than in the constructor, so it is worked out anew
// wherever the button is placed.
void OverdueIndicator::changeEvent(QEvent* event)
{
    QToolButton::changeEvent(event);
    // Red on whatever it sits on (the status bar's grey), readable on a dark palette too.
    if (event->type() == QEvent::ParentChange)
        setThemedTextColour(this, QColor(202, 9, 25));
}

void OverdueIndicator::showCount(int overdue)
{
    m_count = overdue;
    setText(u"%1 overdue"_s.arg(overdue));
    setToolTip(overdue == 1
            ? u"One loan is past its due date. Click to see the due list."_s
            : u"%1 loans are past their due date. Click to see the due list."_s.arg(overdue));
    // Zero hides the button; its text is still updated to "0 overdue".
    setVisible(overdue > 0);
}

} // namespace quorvex
