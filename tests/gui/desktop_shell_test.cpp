// The desktop's document start: an executable runs itself in its own folder without the
// caller waiting, the caller hears when it ends, and nothing but an existing absolute file
// path is ever started.
#include "TestSupport.h"
#include "platform/DesktopPlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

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
    bool ended = false;
    ASSERT_TRUE(shell.runDocument(script, [&] { ended = true; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended; }, 10000));
    EXPECT_EQ(test::readFile(folder.file("ran-here")).trimmed(),
        QFile::encodeName(QDir(folder.path()).canonicalPath()));
}

TEST(DesktopShell, StartsNothingButAnExistingAbsoluteFile)
{
    test::TempFolder folder;
    DesktopShell shell;
    const QString relative = QStringLiteral("relative-tool");
    EXPECT_FALSE(shell.runDocument(relative, {}));
    EXPECT_FALSE(shell.runDocument(folder.file("missing"), {}));
    EXPECT_FALSE(shell.runDocument(folder.path(), {})); // a folder
}
