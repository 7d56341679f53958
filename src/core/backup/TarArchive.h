// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QList>
#include <QString>

namespace quorvex {

// Writes a POSIX tar archive (ustar; a longer name goes into a pax header) of regular files.
// Any tar program reads it.
class TarWriter final
{
public:
    explicit TarWriter(QIODevice& out)
        : m_out(out)
    { }

    // Adds the file `source` under the name `name` ("Pictures/Book/cover.jpg"). Returns why it
    // failed, or the empty text.
    QString addFile(const QString& name, const QString& source);
    // Writes the end of the archive. Returns why it failed, or the empty text.
    QString finish();

private:
    bool writeHeader(const QByteArray& name, qint64 size, char type, qint64 modified, int mode);
    bool writePadding(qint64 size);

    QIODevice& m_out;
};

// One regular file of an archive: its name and where its bytes lie in the archive.
struct TarEntry
{
    QString name;
    qint64 offset = 0;
    qint64 size = 0;
};

// The regular files of an archive read from `in`, or the reason it is not a readable tar
// archive in `error`. Directories and other kinds of entry are skipped.
QList<TarEntry> ReadTarEntries(QIODevice& in, QString& error);

} // namespace quorvex
