// Shared by the main-window tests: a program folder in a temporary directory, fake desktop
// services and helpers to prepare the database and the preferences before start-up.
#pragma once

#include "TestSupport.h"
#include "app/AppContext.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "platform/Platform.h"
#include "platform/Requesters.h"
#include "prefs/PreferencesFile.h"
#include "shell/MainWindow.h"
#include "shell/Startup.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace quorvex::test {

class FakeRequesters final : public Requesters
{
public:
    QString answer;
    struct Call
    {
        QString title, start, patterns;
    };
    std::vector<Call> calls;

    QString openFile(
        QWidget*, const QString& title, const QString& start, const QString& patterns) override
    {
        calls.push_back({title, start, patterns});
        return answer;
    }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString chooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
};

class FakeHelp final : public HelpViewer
{
public:
    QStringList topics;
    void showTopic(QWidget*, const QString& topic) override { topics.append(topic); }
};

class FakeMessages final : public MessageBoxes
{
public:
    std::vector<std::pair<QString, QString>> errors;
    void error(QWidget*, const QString& title, const QString& text) override
    {
        errors.emplace_back(title, text);
    }
    void information(QWidget*, const QString&, const QString&) override { }
};

class FakeShell final : public Shell
{
public:
    bool openUrl(const QUrl&) override { return true; }
    bool runAndWait(const QString&) override { return true; }
};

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

    MainWindow& start()
    {
        m_shell = RunStartup(m_context, platform(), std::move(m_hooks), {m_folder.path(), Today});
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
