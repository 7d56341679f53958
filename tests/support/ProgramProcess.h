// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace quorvex::test {

// What a run of the built program left behind.
struct ProgramResult
{
    int exitCode = -1;
    bool crashed = false;
    QString out;
    QString err;
};

// The environment of the tests without a data folder named by the caller's shell, and with a
// per-user data folder that is not the user's, so that a started program never reaches the
// user's own data.
inline QProcessEnvironment programEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUORVEX_DATA"));
    env.insert(QStringLiteral("XDG_DATA_HOME"),
        QDir::tempPath() + QStringLiteral("/quorvex-tests-not-the-users-data"));
    return env;
}

// Waits for a started program (at most a minute) and collects its exit and output.
inline ProgramResult finishProgramRun(QProcess& process)
{
    ProgramResult result;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.crashed = process.exitStatus() == QProcess::CrashExit;
    result.exitCode = process.exitCode();
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

// Runs `program` with `arguments` in the working folder `folder` to its end.
inline ProgramResult runProgramIn(const QString& program, const QString& folder,
    const QStringList& arguments, const QProcessEnvironment& env = programEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    return finishProgramRun(process);
}

} // namespace quorvex::test
