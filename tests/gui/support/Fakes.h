// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Fakes of the desktop services and the status bar for the window tests: each answers
// what the test sets and remembers what it was asked.

#include "core/status/StatusMessage.h"
#include "gui/platform/Platform.h"
#include "gui/platform/Requesters.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <utility>
#include <vector>

namespace quorvex::test {

class FakeRequesters final : public Requesters
{
public:
    struct Call
    {
        QString title, start, patterns;
    };

    QString openFile(
        QWidget*, const QString& title, const QString& start, const QString& patterns) override
    {
        calls.push_back({title, start, patterns});
        return answer;
    }
    QString saveFile(QWidget*, const QString& title, const QString& start, const QString&) override
    {
        saveCalls.push_back({title, start, {}});
        return saveAnswer;
    }
    QString chooseFolder(QWidget*, const QString& title, const QString& start) override
    {
        folderTitles << title;
        folderStarts << start;
        return folder;
    }

    // Title, start folder and patterns of the last file requester, empty when none was shown.
    QStringList lastAsked() const
    {
        if (calls.empty())
            return {};
        return {calls.back().title, calls.back().start, calls.back().patterns};
    }

    QString answer; // the file the user picks; empty cancels
    std::vector<Call> calls;
    QString saveAnswer; // the file the user names to save into; empty cancels
    std::vector<Call> saveCalls;
    QString folder; // the folder the user picks; empty cancels
    QStringList folderTitles;
    QStringList folderStarts;
};

class FakeHelp final : public HelpViewer
{
public:
    void showTopic(QWidget*, const QString& topic) override { topics << topic; }
    QStringList topics;
};

class FakeShell final : public Shell
{
public:
    bool openUrl(const QUrl& url) override
    {
        urls << url;
        return succeed;
    }
    // Remembers the document and answers at once; after Running the test ends the "handler"
    // by calling `runEnded`.
    void runDocument(const QString& absolutePath, std::function<void(HandOff)> answered,
        std::function<void()> ended) override
    {
        runs << absolutePath;
        runEnded = std::move(ended);
        answered(succeed ? runAnswer : HandOff::Refused);
    }
    bool succeed = true; // false: no handler takes links or documents
    HandOff runAnswer = HandOff::Running;
    QList<QUrl> urls;
    QStringList runs;
    std::function<void()> runEnded;
};

class FakeMessages final : public MessageBoxes
{
public:
    void error(QWidget*, const QString& title, const QString& text) override
    {
        errors.emplace_back(title, text);
    }
    void information(QWidget*, const QString&, const QString&) override { }
    SaveChoice askToSave(QWidget*, const QString&, const QString& text) override
    {
        saveQuestions << text;
        return saveAnswer;
    }
    bool confirm(QWidget*, const QString&, const QString& text) override
    {
        questions << text;
        return confirmAnswer;
    }
    int choose(QWidget*, const QString&, const QString& text, const QStringList& choices) override
    {
        choiceQuestions.emplace_back(text, choices);
        return choice;
    }
    std::vector<std::pair<QString, QString>> errors; // title, text
    QStringList saveQuestions;
    QStringList questions; // of confirm()
    bool confirmAnswer = false;
    std::vector<std::pair<QString, QStringList>> choiceQuestions; // of choose(): text, choices
    int choice = 0; // the first choice, as Enter takes
    SaveChoice saveAnswer = SaveChoice::Discard; // closing as if nothing had been typed
};

class FakeStatus final : public StatusSink
{
public:
    void SetStat(const QString& text, StatusKind kind) override { shown.append({kind, text}); }
    QList<StatusMessage> shown;
};

} // namespace quorvex::test
