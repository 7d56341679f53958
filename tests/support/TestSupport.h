// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <ostream>

namespace quorvex::test {

// A fresh folder for one test, removed afterwards, also when it holds names that are not
// valid UTF-8 (which QTemporaryDir leaves behind).
class TempFolder
{
public:
    TempFolder() { m_dir.setAutoRemove(true); }
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// A file of the real third-party material next to the repository, or the empty text when
// that folder is not there (tests then skip).
QString corporaPath(const QString& relative);
// A fixture of tests/data.
QString testDataPath(const QString& relative);

// The whole content of a file. A file that cannot be read fails the calling test and gives
// the empty array.
QByteArray readFile(const QString& path);
// Makes `bytes` the whole content of a file. A file that cannot be written fails the
// calling test and gives false.
bool writeFile(const QString& path, const QByteArray& bytes);
// Overwrites the page in the middle of a database file, as a failing disk does; the file must
// hold at least `leastPages` pages of 4096 bytes (the test fails otherwise).
void spoilMiddlePage(const QString& file, qint64 leastPages);
// Makes a named pipe in the folder; its path, or the empty text (the test fails) when none could
// be made.
QString makeFifo(const TempFolder& folder, const QString& name);

} // namespace quorvex::test

namespace quorvex {
enum class TableId;
// Failure messages name a table by its title.
void PrintTo(TableId table, std::ostream* os);
} // namespace quorvex

// Readable failure messages for Qt texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '[';
    for (qsizetype i = 0; i < list.size(); ++i)
        *os << (i ? ", \"" : "\"") << list[i].toStdString() << '"';
    *os << ']';
}
QT_END_NAMESPACE
