// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A running main window over a real database file in a temporary folder, with the desktop
// services answered by fakes, for the record-form tests.

#include "Fakes.h"
#include "TestSupport.h"
#include "core/app/AppContext.h"
#include "core/db/Schema.h"
#include "core/forms/RecordSql.h"
#include "gui/forms/FormDeclaration.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/RecordForm.h"
#include "gui/platform/Platform.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/MasterListModel.h"
#include "gui/shell/StatusBar.h"
#include "gui/shell/ToolWindows.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/windows/AppWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace quorvex::test {

// Finds the one open top-level window of a type, nullptr when there is none.
template <typename Window> Window* openWindow()
{
    Window* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            found = window;
    return found;
}

template <typename Window> int openWindowCount()
{
    int count = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible())
            ++count;
    return count;
}

// The bottom bar of a window left to right: a button by its text, a label by its object name,
// an unnamed label that shows a picture as "picture" and any other one as "label".
inline QStringList bottomBarParts(const AppWindow* window)
{
    QList<QWidget*> parts;
    for (QWidget* widget : window->body()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!qobject_cast<QTabWidget*>(widget) && widget->isVisibleTo(window->body()))
            parts << widget;
    std::sort(parts.begin(), parts.end(),
        [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
    QStringList names;
    for (const QWidget* part : parts) {
        if (const auto* button = qobject_cast<const QAbstractButton*>(part))
            names << button->text();
        else if (!part->objectName().isEmpty())
            names << part->objectName();
        else if (const auto* label = qobject_cast<const QLabel*>(part))
            names << (label->pixmap().isNull() ? QStringLiteral("label")
                                               : QStringLiteral("picture"));
    }
    return names;
}

// The caption over a control: the text of the label that names it, when the label stands
// above the control and starts within its width; empty otherwise.
inline QString captionOver(const QWidget* control)
{
    const QRect area(control->mapToGlobal(QPoint(0, 0)), control->size());
    for (const QLabel* label : control->window()->findChildren<QLabel*>()) {
        const QPoint at = label->mapToGlobal(QPoint(0, 0));
        if (label->buddy() == control && at.y() + label->height() <= area.top()
            && at.x() >= area.left() - 2 && at.x() < area.right())
            return label->text();
    }
    return {};
}

// Every entry a combo's list offers, as the user sees them opening the list and scrolling it
// to the end.
inline QStringList offeredValues(QComboBox* combo)
{
    combo->showPopup();
    QAbstractItemModel* list = combo->model();
    while (list->canFetchMore(combo->rootModelIndex()))
        list->fetchMore(combo->rootModelIndex());
    combo->hidePopup();
    QStringList values;
    for (int i = 0; i < combo->count(); ++i)
        values << combo->itemText(i);
    return values;
}

// Waits (processing events) until the condition holds; false after five seconds.
template <typename Condition> bool eventually(Condition condition)
{
    return QTest::qWaitFor(condition, 5000);
}

// Window shortcuts only reach the active window, as they do for the user.
inline bool activated(QWidget* window)
{
    if (!window)
        return false;
    window->activateWindow();
    return QTest::qWaitForWindowActive(window);
}

class FormFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        context.paths = AppPaths::forProgramDir(folder.path() + QStringLiteral("/"));
        context.paths.createDirectories();
        ASSERT_TRUE(OpenSystemDatabase(context.db, folder.file(QStringLiteral("test.yvn"))).ok);
        context.prefs.fadingOn = 0;
        context.prefs.toolTipsOn = 1;
        context.today = QDate(2009, 3, 5);
        ShellHooks hooks;
        registerRecordForms(hooks.forms);
        RegisterToolWindows(hooks.windows);
        window = std::make_unique<MainWindow>(
            context, Platform{&requesters, &help, &shell, &messageBoxes()}, std::move(hooks));
        window->fillSelectors();
        window->show();
    }

    void TearDown() override
    {
        // Forms and lookups have no parent; everything else goes with the main window.
        QList<QPointer<QWidget>> windows;
        // A pop-up (a completer's list) goes with what owns it.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget != window.get() && !widget->parent() && widget->windowType() != Qt::Popup)
                windows << widget;
        for (const QPointer<QWidget>& widget : windows)
            delete widget.data();
        window.reset();
    }

    // Shows a table in the master list as the user would pick it.
    void showTable(const QString& title)
    {
        const TableInfo* table = findTableByTitle(title);
        ASSERT_NE(table, nullptr);
        window->ChangeDatabaseTable(table->id);
        ASSERT_EQ(context.currentTable, table->id);
    }

    // Stores a record with the named columns set, the others empty.
    QString insertNamed(TableId table, const QList<std::pair<QString, QString>>& values)
    {
        RecordValues record = emptyRecord(tableInfo(table));
        for (const auto& [column, value] : values)
            record[tableInfo(table).columnIndex(column)] = value;
        const SaveResult saved = insertRecord(context.db, tableInfo(table), record);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    QString insert(TableId table, const QStringList& firstValues)
    {
        RecordValues record = emptyRecord(tableInfo(table));
        for (int i = 0; i < firstValues.size(); ++i)
            record[i] = firstValues[i];
        const SaveResult saved = insertRecord(context.db, tableInfo(table), record);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    RecordValues stored(TableId table, const QString& record)
    {
        return loadRecord(context.db, tableInfo(table), record).values;
    }

    // One stored value of a record, by column name.
    QString storedField(TableId table, const QString& record, const QString& column)
    {
        return stored(table, record).value(tableInfo(table).columnIndex(column));
    }

    // The current table's add form, opened as the user opens it, and active.
    template <typename Form> Form* openAdd()
    {
        window->SelectAddMode();
        return activeForm<Form>();
    }

    // The edit form of a row of the list.
    template <typename Form> Form* openEdit(int row)
    {
        window->list().highlightRow(row);
        window->SelectEditMode();
        return activeForm<Form>();
    }

    // The edit form of a record of the current table, shown afresh so that records stored
    // since are listed.
    template <typename Form> Form* openEditOf(const QString& record)
    {
        EXPECT_TRUE(context.currentTable.has_value());
        if (context.currentTable)
            window->ChangeDatabaseTable(*context.currentTable);
        for (int row = 0; row < list().rowCount(); ++row)
            if (list().recordAt(row) == record)
                window->list().highlightRow(row);
        window->SelectEditMode();
        return activeForm<Form>();
    }

    // Types into a field key by key, as the user does; a character that no key of this layout
    // gives arrives as a key of another layout.
    static void type(QWidget* field, const QString& text)
    {
        if (auto* combo = qobject_cast<QComboBox*>(field))
            field = combo->lineEdit();
        field->setFocus();
        for (const QChar c : text)
            if (c.unicode() < 128)
                QTest::keyClick(field, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), {});
    }

    static void alt(QWidget* window, Qt::Key key) { QTest::keyClick(window, key, Qt::AltModifier); }

    // What a bound control of a form shows.
    static QString text(const RecordForm* form, const QString& name)
    {
        QWidget* control = form->control(name);
        if (auto* combo = qobject_cast<QComboBox*>(control))
            return combo->currentText();
        if (auto* line = qobject_cast<QLineEdit*>(control))
            return line->text();
        if (auto* date = qobject_cast<NoDatePicker*>(control))
            return date->text();
        return {};
    }

    QString messageField() const { return window->status().fieldText(0); }
    // The message boxes the windows show: fakes that answer at once, unless a fixture asks
    // for real ones.
    virtual MessageBoxes& messageBoxes() { return messages; }
    MasterListModel& list() { return window->list().model(); }

    template <typename Form> static Form* activeForm()
    {
        Form* form = openWindow<Form>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    TempFolder folder;
    AppContext context;
    FakeRequesters requesters;
    FakeHelp help;
    FakeShell shell;
    FakeMessages messages;
    std::unique_ptr<MainWindow> window;
};

// Tests run over every registered form are named after the form's class.
inline std::string formName(const ::testing::TestParamInfo<RecordFormEntry>& info)
{
    return info.param.declared().className.toStdString();
}

} // namespace quorvex::test

namespace quorvex {
inline void PrintTo(const RecordFormEntry& entry, std::ostream* out)
{
    *out << entry.declared().className.toStdString();
}
} // namespace quorvex
