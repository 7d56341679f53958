// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// The folders and fixed file names below the program directory. Every directory path ends
// with "/", so a file name can be appended directly.
struct AppPaths
{
    static constexpr const char* FileStem = "Yalvorn Quorvex v1.11.0.yvn";
    // The lock file's name, in the data folder while a program uses it.
    static constexpr const char* LockFileName = "Quorvex.lock";
    // The environment variable that names the data folder.
    static constexpr const char* DataFolderVariable = "QUORVEX_DATA";

    QString programDir;
    QString tempDir;
    QString helpDir;
    QString systemDir;
    QString databaseDir;
    QString picturesDir;

    QString addressPictures;
    QString batteryPictures;
    QString bookPictures;
    QString gadgetPictures;
    QString inventoryPictures;
    QString recipePictures;
    QString shoppingPictures;

    QString databaseFile;
    QString preferencesFile;
    QString helpFile;
    QString filterFile;
    QString bookReplyFile;
    QString lockFile; // held while a program uses this folder

    // Paths for a program directory; an empty text means the data folder named by
    // QUORVEX_DATA; when that is unset or empty, the working folder if it already holds a
    // database in its Database folder, else userDataFolder().
    static AppPaths forProgramDir(const QString& programDir = {});

    // The desktop's per-user data folder: $XDG_DATA_HOME/Quorvex (~/.local/share/Quorvex).
    static QString userDataFolder();

    // The program directory as the user knows it; programDir may be a path through /proc
    // for a folder whose name is not UTF-8.
    QString shownProgramDir() const;

    // The twelve directories in creation order: the five folders, then the picture folders.
    QStringList directories() const;

    // Creates every directory with its parents; failures are left to the later users.
    void createDirectories() const;
};

} // namespace quorvex
