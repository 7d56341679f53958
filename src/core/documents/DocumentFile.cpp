// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/DocumentFile.h"

#include "core/text/Dates.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fcntl.h>
#include <sys/stat.h>

namespace quorvex {

// Collects what a document record keeps about its file, and builds the texts derived from a path
// or a moment. Both overloads end in one statx call, and only a regular file is then opened for
// its fingerprint. The flags are worked out last, from the mode bits and the file name.
DocumentFile readDocumentFile(const QString& path)
{
    return readDocumentFile(QFileInfo(path));
}

DocumentFile readDocumentFile(const QFileInfo& info)
{
    DocumentFile facts;
    facts.fileName = info.fileName();
    facts.directory = directoryOf(info.absoluteFilePath());
    // One statx for every fact (a batch import reads thousands of files).
    struct statx st
    {
    };
    const QByteArray native = QFile::encodeName(info.absoluteFilePath());
    // With flags 0 a symlink is followed to its target. On failure only the name and folder are
    // filled: the dates stay invalid and the fingerprint stays Missing.
    if (::statx(AT_FDCWD, native.constData(), 0, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
        return facts;
    const auto date = [](const struct statx_timestamp& time) {
        return QDateTime::fromSecsSinceEpoch(qint64(time.tv_sec)).date();
    };
    const bool regular = S_ISREG(st.stx_mode);
    facts.size = qint64(st.stx_size);
    if (regular)
        facts.fingerprint = fingerprintRegularFile(info.absoluteFilePath(), facts.size);
    // The mask says whether the file system supplied a birth time; without that check an unfilled
    // field would be taken for a date.
    facts.created = date((st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime);
    facts.accessed = date(st.stx_atime);
    facts.modified = date(st.stx_mtime);
    facts.readOnly = (st.stx_mode & S_IWUSR) == 0;
    facts.hidden = facts.fileName.startsWith(QLatin1Char('.'));
    facts.system = !regular && !S_ISDIR(st.stx_mode);
    facts.archive = false;
    // Must come after the other flags, since it is computed from them.
    facts.normal = !facts.readOnly && !facts.hidden && !facts.system && !facts.archive;
    return facts;
}

QDate fileModifiedDate(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastModified().date() : QDate();
}

QDate fileAccessedDate(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? info.lastRead().date() : QDate();
}

QString directoryOf(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash + 1);
}

QString documentTitle(const QString& fileName)
{
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.tar.gz" gives "a.tar", and ".profile" gives an empty title.
    return dot < 0 ? fileName : fileName.left(dot);
}

QString documentNumber(const QDateTime& moment)
{
    return QLatin1Char('P') + formatStamp(moment);
}

} // namespace quorvex
