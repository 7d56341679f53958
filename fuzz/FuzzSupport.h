// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: stopping with the promise that broke, and the one application
// object a target keeps for its run.

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QtGlobal>
#include <cstdlib>

namespace quorvex::fuzz {

// Stops with the reason, so that the crash report says which promise broke.
inline void require(bool condition, const char* what)
{
    if (!condition) {
        qWarning("broken: %s", what);
        std::abort();
    }
}

// Makes the application object of type App (QCoreApplication, or QGuiApplication on the
// offscreen platform) named after the target, once.
template <typename App> void startApplication(const char* target)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(target), nullptr};
    static App app(argc, argv);
}

// The template of a scratch folder for a QTemporaryDir: in memory where the machine has
// /dev/shm (files written for every input then cost nothing), else in the temporary folder.
inline QString scratchFolderTemplate(const char* target)
{
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable()
        ? QStringLiteral("/dev/shm")
        : QDir::tempPath();
    return base + QStringLiteral("/quorvex-") + QLatin1StringView(target)
        + QStringLiteral("-XXXXXX");
}

} // namespace quorvex::fuzz
