// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/TabOrder.h"

#include <QBoxLayout>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <unordered_set>

namespace quorvex {

namespace {

// A widget that takes the focus itself when Tab reaches it. Widgets that hand the focus on
// (a tab widget to its bar, the text field inside a combo or a date edit to the control
// around it) are passed over.
bool isTabStop(const QWidget* widget)
{
    // The mask is compared with the whole flag: StrongFocus contains TabFocus and passes, while
    // ClickFocus does not.
    return (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy();
}

// The items of a layout in reading order.
std::vector<QLayoutItem*> itemsAsRead(QLayout* layout)
{
    // The sort key of one item. Box items all keep row 0 and differ by column alone.
    struct Placed
    {
        int row;
        int column;
        QLayoutItem* item;
    };
    std::vector<Placed> placed;
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0;
        int column = i;
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int rowSpan = 0;
            int columnSpan = 0;
            // The spans are filled by the call but not used: an item covering several cells counts
            // at its top left one.
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        } else if (auto* form = qobject_cast<QFormLayout*>(layout)) {
            QFormLayout::ItemRole role = QFormLayout::LabelRole;
            form->getItemPosition(i, &row, &role);
            // Field and spanning items both get 1, which puts a label before the field on its row.
            column = role == QFormLayout::LabelRole ? 0 : 1;
        } else if (auto* box = qobject_cast<QBoxLayout*>(layout); box
                   && (box->direction() == QBoxLayout::RightToLeft
                       || box->direction() == QBoxLayout::BottomToTop)) {
            // Reversed boxes are numbered backwards: of three items, index 0 gets column 2 and
            // index 2 gets column 0.
            column = layout->count() - 1 - i;
        }
        placed.push_back({row, column, layout->itemAt(i)});
    }
    // Stable, so items sharing a grid cell keep the order in which the layout holds them.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    std::vector<QLayoutItem*> items;
    for (const Placed& p : placed)
        items.push_back(p.item);
    return items;
}

// Walks the widget tree depth first and notes a parent before its children. Pages, layouts and
// child lists can reach the same widget, so m_seen lets the first visit decide its place.
class StopCollector
{
public:
    explicit StopCollector(QWidget* root)
        : m_root(root)
    { }

    std::vector<QWidget*> collect()
    {
        // Starts below the root, so the root is not a stop itself and may be a window, which
        // visit() would refuse.
        visitChildren(m_root);
        // The result is moved out and m_seen stays filled, so a collector serves for one call.
        return std::move(m_stops);
    }

private:
    void visit(QWidget* widget)
    {
        // A child window has a Tab chain of its own and is left out with its whole content.
        if (!widget || widget->isWindow() || !m_seen.insert(widget).second)
            return;
        if (isTabStop(widget))
            m_stops.push_back(widget);
        visitChildren(widget);
    }

    void visitChildren(QWidget* widget)
    {
        // Must come before the child walk, which would otherwise reach the bar and pages in the
        // order of Qt's internal children.
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            visit(tabs->tabBar());
            for (int i = 0; i < tabs->count(); ++i)
                visit(tabs->widget(i));
        } else if (auto* stack = qobject_cast<QStackedWidget*>(widget)) {
            for (int i = 0; i < stack->count(); ++i)
                visit(stack->widget(i));
        }
        if (widget->layout())
            visitLayout(widget->layout());
        // Last, because widgets placed above are already in m_seen and are skipped here.
        for (QObject* child : widget->children())
            if (auto* childWidget = qobject_cast<QWidget*>(child))
                visit(childWidget);
    }

    void visitLayout(QLayout* layout)
    {
        // An inner layout is read where it stands in the outer one; a spacer is neither widget nor
        // layout and adds nothing.
        for (QLayoutItem* item : itemsAsRead(layout)) {
            if (QWidget* widget = item->widget())
                visit(widget);
            else if (QLayout* inner = item->layout())
                visitLayout(inner);
        }
    }

    QWidget* m_root;
    std::vector<QWidget*> m_stops;
    std::unordered_set<QWidget*> m_seen;
};

void chainTabOrder(QWidget* window)
{
    const std::vector<QWidget*> stops = tabStopsAsRead(window);
    // Each call puts the second widget after the first, so the pairs run front to back: A-B, then
    // B-C. With no stop or one, nothing is chained.
    for (std::size_t i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

// Orders the window's Tab chain whenever it is shown.
class TabOrderKeeper final : public QObject
{
public:
    // The window is the parent and deletes the keeper with itself, so m_window does not outlive
    // its target.
    explicit TabOrderKeeper(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Show)
            chainTabOrder(m_window);
        // The event is passed on, so the window still handles its own showing.
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* m_window;
};

} // namespace

std::vector<QWidget*> tabStopsAsRead(QWidget* root)
{
    return StopCollector(root).collect();
}

void keepTabOrderAsRead(QWidget* window)
{
    new TabOrderKeeper(window);
}

} // namespace quorvex
