// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/AccessibleNames.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace quorvex {

namespace {

// A label's text as said: without the mnemonic marks, the closing colon and dots.
QString spoken(QString text)
{
    text.remove(QLatin1Char('&'));
    text = text.trimmed();
    while (text.endsWith(QLatin1Char(':')) || text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed();
}

QString labelText(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->text().isEmpty() ? spoken(label->text()) : QString();
}

// The layout holding `control`, searched from `layout` down.
QLayout* layoutHolding(QLayout* layout, const QWidget* control)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == control)
            return layout;
        if (QLayout* inner = layoutHolding(item->layout(), control))
            return inner;
    }
    return nullptr;
}

// The label standing just before the control in its layout: its form row's label, the cell
// to its left in a grid, the item before it in a row.
QString labelBeside(const QWidget* control)
{
    const QWidget* parent = control->parentWidget();
    QLayout* layout = parent ? layoutHolding(parent->layout(), control) : nullptr;
    if (!layout)
        return {};
    if (auto* form = qobject_cast<QFormLayout*>(layout))
        return labelText(form->labelForField(const_cast<QWidget*>(control)));
    const int index = layout->indexOf(const_cast<QWidget*>(control));
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        QLayoutItem* left = column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr;
        return left ? labelText(left->widget()) : QString();
    }
    QLayoutItem* before = index > 0 ? layout->itemAt(index - 1) : nullptr;
    return before ? labelText(before->widget()) : QString();
}

QString buddyText(const QWidget* window, const QWidget* control)
{
    for (const QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == control && !label->text().isEmpty())
            return spoken(label->text());
    return {};
}

QString nameFor(const QWidget* window, const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
        if (!button->text().isEmpty())
            return spoken(button->text());
        if (const auto* tool = qobject_cast<const QToolButton*>(control);
            tool && tool->defaultAction())
            return spoken(tool->defaultAction()->text().section(QLatin1Char('\t'), 0, 0));
    }
    // The pages of a window: each tab says its own name.
    if (qobject_cast<const QTabWidget*>(control) || qobject_cast<const QTabBar*>(control))
        return QStringLiteral("Pages");
    if (QString name = buddyText(window, control); !name.isEmpty())
        return name;
    if (QString name = labelBeside(control); !name.isEmpty())
        return name;
    // A part of a composite control (the date of a date picker that can be left empty) is
    // named by the label of the composite.
    for (const QWidget* up = control->parentWidget(); up && up != window; up = up->parentWidget())
        if (QString name = buddyText(window, up); !name.isEmpty())
            return name;
    // A label that can take the focus (to select its text) says its text.
    if (QString name = labelText(control); !name.isEmpty())
        return name;
    // No label: the tip says what it is, the control's own or its composite's.
    for (const QWidget* up = control; up && up != window; up = up->parentWidget()) {
        if (!up->toolTip().isEmpty())
            return up->toolTip();
        if (!up->accessibleDescription().isEmpty())
            return up->accessibleDescription();
    }
    return {};
}

// The control a part belongs to: the drop-down or spin box around a text field.
QWidget* ownerOf(QWidget* widget)
{
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
            return up;
    return nullptr;
}

} // namespace

void nameControls(QWidget* window)
{
    if (!window)
        return;
    QList<QWidget*> parts;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->focusPolicy() == Qt::NoFocus || !control->accessibleName().isEmpty())
            continue;
        if (ownerOf(control))
            parts << control;
        else
            control->setAccessibleName(nameFor(window, control));
    }
    for (QWidget* part : parts)
        if (part->accessibleName().isEmpty())
            part->setAccessibleName(ownerOf(part)->accessibleName());
}

} // namespace quorvex
