// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's document start: an executable runs itself in its own folder without the
// caller waiting, the caller hears when it ends, and nothing but an existing absolute file
// path is ever started.
#include "TestSupport.h"
#include "gui/platform/DesktopPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

using namespace quorvex;

namespace {

QString writeScript(const test::TempFolder& folder, const QString& name, const QByteArray& body)
{
    const QString path = folder.file(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("#!/bin/sh\n" + body) < 0)
        return {};
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

} // namespace

TEST(DesktopShell, RunsADocumentInItsFolderAndSaysWhenItEnds)
{
    test::TempFolder folder;
    // A name with a blank and a quote stays one argument.
    const QString script = writeScript(folder, "it's a tool", "pwd > ran-here\n");
    ASSERT_FALSE(script.isEmpty());
    DesktopShell shell;
    std::optional<HandOff> answer;
    bool ended = false;
    shell.runDocument(
        script, [&](HandOff a) { answer = a; }, [&] { ended = true; });
    EXPECT_EQ(answer, HandOff::Running);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(test::readFile(folder.file("ran-here")).trimmed(),
        QFile::encodeName(QDir(folder.path()).canonicalPath()));
}

TEST(DesktopShell, StartsNothingButAnExistingAbsoluteFile)
{
    test::TempFolder folder;
    DesktopShell shell;
    const QString relative = QStringLiteral("relative-tool");
    for (const QString& path : {relative, folder.file("missing"), folder.path()}) {
        std::optional<HandOff> answer;
        shell.runDocument(path, [&](HandOff a) { answer = a; }, {});
        EXPECT_EQ(answer, HandOff::Refused) << path.toStdString();
    }
}

// The open command's exit status is the desktop's answer: 0 a handler took it, anything else
// none did; one still running after the answer wait runs the handler itself.
TEST(DesktopShell, TheOpenCommandsAnswerIsTheResult)
{
    test::TempFolder folder;
    const QString document = folder.file("letter.qvx");
    ASSERT_TRUE(test::writeFile(document, "words"));
    struct Case
    {
        const char* opener;
        bool linkTaken;
        HandOff documentAnswer;
        bool ends;
        int answerWaitMs;
    };
    const Case cases[] = {
        {"exit 0\n", true, HandOff::Returned, false, 10000},
        {"exit 3\n", false, HandOff::Refused, false, 10000},
        {"exit 4\n", false, HandOff::Refused, false, 10000},
        {"sleep 0.4\n", true, HandOff::Running, true, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.opener);
        QFile::remove(folder.file("asked"));
        // Links are opened from wherever the program runs: the answer goes to a named file.
        const QString opener = writeScript(folder, "opener",
            "echo \"$1\" >> '" + QFile::encodeName(folder.file("asked")) + "'\n" + c.opener);
        DesktopShell shell(opener, std::chrono::milliseconds(c.answerWaitMs));
        EXPECT_EQ(shell.openUrl(QUrl("mailto:ann@x.example?subject=Hi%20there")), c.linkTaken);

        std::optional<HandOff> answer;
        bool ended = false;
        shell.runDocument(
            document, [&](HandOff a) { answer = a; }, [&] { ended = true; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, 10000));
        EXPECT_EQ(answer, c.documentAnswer);
        if (c.ends) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
        }
        // Each was handed over as one argument, the link percent-encoded.
        QList<QByteArray> asked = test::readFile(folder.file("asked")).split('\n');
        std::sort(asked.begin(), asked.end());
        EXPECT_EQ(asked,
            QList<QByteArray>(
                {"", QFile::encodeName(document), "mailto:ann@x.example?subject=Hi%20there"}));
    }
}
