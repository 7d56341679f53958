// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

#include "core/catalog/TableCatalog.h"

#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace quorvex::test {

// Gives tests their files: temporary folders, fixtures, whole-file reads and writes, a damaged
// database page and a named pipe. Most helpers that touch the disk report a failure to the running
// test themselves and return an empty or false value. The folder is removed here, before m_dir's
// own destructor runs, and errors are dropped rather than thrown.
TempFolder::~TempFolder()
{
    // By bytes: Qt's removal skips a name it cannot decode, and then the folder stays.
    std::error_code ignored;
    std::filesystem::remove_all(QFile::encodeName(m_dir.path()).toStdString(), ignored);
}

QString corporaPath(const QString& relative)
{
    const QString path = QStringLiteral(QUORVEX_CORPORA_DIR "/") + relative;
    return QFileInfo::exists(path) ? path : QString();
}

QString testDataPath(const QString& relative)
{
    return QStringLiteral(QUORVEX_TEST_DATA_DIR "/") + relative;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString() << ": "
                      << file.errorString().toStdString();
        return {};
    }
    return file.readAll();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // flush() brings out a write error that buffering would otherwise hide until the file closes.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) {
        ADD_FAILURE() << "cannot write " << path.toStdString() << ": "
                      << file.errorString().toStdString();
        return false;
    }
    return true;
}

// A failed ASSERT leaves only this function; the calling test goes on.
void spoilMiddlePage(const QString& file, qint64 leastPages)
{
    constexpr qint64 Page = 4096;
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite)) << file.toStdString();
    ASSERT_GE(f.size(), leastPages * Page);
    // The division rounds down to a page start: 11 pages give 5, so offset 20480.
    f.seek(f.size() / Page / 2 * Page);
    ASSERT_EQ(f.write(QByteArray(Page, '\xff')), Page);
}

QString makeFifo(const TempFolder& folder, const QString& name)
{
    const QString path = folder.file(name);
    // An existing file of that name makes this fail too.
    if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
        ADD_FAILURE() << "cannot make the named pipe " << path.toStdString();
        return {};
    }
    return path;
}

} // namespace quorvex::test

namespace quorvex {

// Must stay in the namespace of TableId, where GoogleTest looks it up by argument type.
void PrintTo(TableId table, std::ostream* os)
{
    *os << tableInfo(table).title.toStdString();
}

} // namespace quorvex
