// SPDX-License-Identifier: GPL-3.0-or-later
// Shared by the main-window tests: a program folder in a temporary directory, fake desktop
// services and helpers to prepare the database and the preferences before start-up.
#pragma once

#include "TestSupport.h"
#include "core/app/AppContext.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/prefs/PreferencesFile.h"
#include "gui/platform/Platform.h"
#include "gui/shell/MainWindow.h"
#include "gui/shell/Startup.h"
#include "support/Fakes.h"

#include <QDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace quorvex::test {

class ShellFixture : public ::testing::Test
{
protected:
    const QDate Today{2009, 3, 5};

    QString programDir() const { return m_folder.path(); }
    AppPaths paths() const { return AppPaths::forProgramDir(m_folder.path()); }

    // Creates the database with the program's tables and runs `fill` on it.
    void seedDatabase(const std::function<void(Database&)>& fill)
    {
        const AppPaths p = paths();
        QDir().mkpath(p.databaseDir);
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, p.databaseFile).ok);
        fill(db);
    }

    // Writes the default preferences file, changed by `change`. Fading is switched off so
    // that the tests do not wait for fades unless they ask for them.
    void writePreferences(const std::function<void(Preferences&)>& change = {})
    {
        const AppPaths p = paths();
        QDir().mkpath(p.systemDir);
        ASSERT_TRUE(CreatePreferencesFile(p.preferencesFile));
        Preferences prefs = ReadPreferencesFile(p.preferencesFile);
        prefs.fadingOn = 0;
        if (change)
            change(prefs);
        ASSERT_TRUE(SavePreferencesFile(p.preferencesFile, prefs));
    }

    // Starts the program. Its searches run at once unless `inBackground`: then they run as
    // in the running program, and waitForList() waits for each list.
    MainWindow& start(bool inBackground = false)
    {
        m_shell = RunStartup(
            m_context, platform(), std::move(m_hooks), {m_folder.path(), Today, inBackground});
        return *m_shell.window;
    }

    Platform platform() { return {&m_requesters, &m_help, &m_fakeShell, &m_messages}; }

    TempFolder m_folder;
    AppContext m_context;
    FakeRequesters m_requesters;
    FakeHelp m_help;
    FakeShell m_fakeShell;
    FakeMessages m_messages;
    ShellHooks m_hooks;
    StartedShell m_shell;
};

// Waits until the list shows the result of the newest search.
inline bool waitForList(const MainWindow& window)
{
    return QTest::qWaitFor([&] { return !window.list().isSearching(); }, 10000);
}

inline void insertBook(
    Database& db, const QString& title, const QString& author, const QString& publisher)
{
    ASSERT_TRUE(
        db.exec(QStringLiteral(
                    "INSERT INTO books(title, author, publisher, deleted) VALUES(?, ?, ?, 'No')"),
            {title, author, publisher}))
        << db.lastError().toStdString();
}

inline void insertBattery(Database& db, const QString& size, const QString& type,
    const QString& brand, const QString& voltage)
{
    ASSERT_TRUE(db.exec(
        QStringLiteral(
            "INSERT INTO batteries(size, type, brand, voltage, deleted) VALUES(?, ?, ?, ?, 'No')"),
        {size, type, brand, voltage}))
        << db.lastError().toStdString();
}

} // namespace quorvex::test
