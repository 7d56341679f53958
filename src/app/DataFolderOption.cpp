// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DataFolderOption.h"

#include "core/app/AppPaths.h"

#include <QFile>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {

namespace {

// Removes `count` arguments starting at `index`, keeping argv's closing null pointer.
void removeArguments(int& argc, char** argv, int index, int count)
{
    for (int i = index; i + count <= argc; ++i)
        argv[i] = argv[i + count];
    argc -= count;
}

} // namespace

QString TakeDataFolderOptions(int& argc, char** argv)
{
    QByteArray folder;
    while (argc > 1) {
        const char* option = argv[1];
        if (std::strcmp(option, "--data") == 0) {
            if (argc < 3 || argv[2][0] == '\0')
                return QStringLiteral("--data needs a folder");
            folder = argv[2];
            removeArguments(argc, argv, 1, 2);
        } else if (std::strncmp(option, "--data=", 7) == 0) {
            if (option[7] == '\0')
                return QStringLiteral("--data needs a folder");
            folder = option + 7;
            removeArguments(argc, argv, 1, 1);
        } else if (std::strcmp(option, "--user-data") == 0) {
            folder = QFile::encodeName(AppPaths::userDataFolder());
            removeArguments(argc, argv, 1, 1);
        } else {
            break;
        }
    }
    if (folder.isEmpty())
        return {};
    // Absolute now, so that nothing later depends on the working folder for it.
    if (!folder.startsWith('/')) {
        if (char* cwd = ::getcwd(nullptr, 0)) {
            folder = QByteArray(cwd) + '/' + folder;
            std::free(cwd);
        }
    }
    qputenv(AppPaths::DataFolderVariable, folder);
    return {};
}

void MakeNamedDataFolder()
{
    const QByteArray folder = qgetenv(AppPaths::DataFolderVariable);
    if (folder.isEmpty())
        return;
    // Each parent in turn; a folder that cannot be made is reported by its first user.
    for (qsizetype slash = folder.indexOf('/', 1); slash > 0;
         slash = folder.indexOf('/', slash + 1))
        ::mkdir(folder.left(slash).constData(), 0777);
    ::mkdir(folder.constData(), 0777);
}

} // namespace quorvex
