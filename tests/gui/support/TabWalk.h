// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Walking Tab through a window and comparing the controls met with their places on the
// screen, for the offscreen and the desktop window tests.

#include <QApplication>
#include <QCoreApplication>
#include <QSet>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace quorvex::test {

inline QString describe(const QWidget* widget)
{
    QString name = widget->objectName();
    for (const QWidget* up = widget->parentWidget(); name.isEmpty() && up; up = up->parentWidget())
        name = up->objectName().isEmpty() ? QString() : up->objectName() + "/…";
    return QString::fromLatin1(widget->metaObject()->className()) + " " + name;
}

inline QRect placeIn(const QWidget* window, const QWidget* widget)
{
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// Whether a reader meets `a` before `b`: `a` lies wholly above `b`, or on the same line
// wholly left of it.
inline bool readBefore(const QRect& a, const QRect& b)
{
    const bool sameLine = a.top() <= b.bottom() && b.top() <= a.bottom();
    return a.bottom() < b.top() || (sameLine && a.right() < b.left());
}

// The widgets of a window that Tab can reach now: shown, enabled, taking the focus by Tab
// themselves (not through another widget).
inline QSet<QWidget*> reachableStops(QWidget* window)
{
    QSet<QWidget*> stops;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisible() && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && !widget->focusProxy())
            stops.insert(widget);
    return stops;
}

// Presses Tab from `start` until the focus comes back to it; the controls met in turn.
inline QList<QWidget*> walkTab(QWidget* start, const std::function<void()>& pressTab)
{
    // The focus reaches a widget only while its window is active: wait for it. A window that
    // never takes the focus gives an empty walk, which no expected order matches.
    const bool focused = QTest::qWaitFor([start] {
        start->setFocus(Qt::TabFocusReason);
        return QApplication::focusWidget() == start;
    });
    if (!focused)
        return {};
    QList<QWidget*> met{QApplication::focusWidget()};
    for (int presses = 0; presses < 200; ++presses) {
        pressTab();
        QWidget* now = QApplication::focusWidget();
        if (now == met.front())
            break;
        met << now;
    }
    return met;
}

// Walks every page of a form's tab widget from its tab bar, pressing Tab as `pressTab` does,
// and checks the order against the controls' places on the screen.
inline void expectEveryPageInReadingOrder(QWidget* form, const std::function<void()>& pressTab)
{
    auto* tabs = form->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    for (int page = 0; page < tabs->count(); ++page) {
        SCOPED_TRACE(tabs->tabText(page).toStdString());
        tabs->setCurrentIndex(page);
        QCoreApplication::processEvents();
        const QList<QWidget*> met = walkTab(tabs->tabBar(), pressTab);
        ASSERT_EQ(met.front(), tabs->tabBar());

        const QSet<QWidget*> reachable = reachableStops(form);
        EXPECT_EQ(QSet<QWidget*>(met.begin(), met.end()), reachable);
        EXPECT_EQ(met.size(), reachable.size()) << "a control is met twice";
        QStringList outOfOrder;
        for (int i = 0; i < met.size(); ++i)
            for (int j = i + 1; j < met.size(); ++j)
                if (readBefore(placeIn(form, met[j]), placeIn(form, met[i])))
                    outOfOrder << describe(met[j]) + " before " + describe(met[i]);
        QStringList order;
        for (const QWidget* control : met)
            order << describe(control);
        EXPECT_TRUE(outOfOrder.isEmpty())
            << "read first but met later: " << outOfOrder.mid(0, 5).join("; ").toStdString()
            << "\nTab order: " << order.join(", ").toStdString();
        // The page's own controls are met, not only the tab bar and the bottom bar.
        EXPECT_TRUE(std::any_of(met.begin(), met.end(),
            [&](QWidget* control) { return tabs->widget(page)->isAncestorOf(control); }));
    }
}

} // namespace quorvex::test
