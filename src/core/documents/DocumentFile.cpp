#include "documents/DocumentFile.h"

#include "text/Dates.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

namespace quorvex {

DocumentFile readDocumentFile(const QString& path)
{
    return readDocumentFile(QFileInfo(path));
}

DocumentFile readDocumentFile(const QFileInfo& info)
{
    DocumentFile facts;
    facts.fileName = info.fileName();
    facts.directory = directoryOf(info.absoluteFilePath());
    if (!info.exists())
        return facts;
    facts.size = info.size();
    facts.fingerprint = fingerprintFile(info);
    QDateTime created = info.birthTime();
    if (!created.isValid())
        created = info.metadataChangeTime();
    facts.created = created.date();
    facts.accessed = info.lastRead().date();
    facts.modified = info.lastModified().date();
    facts.readOnly = !info.permission(QFileDevice::WriteOwner);
    facts.hidden = facts.fileName.startsWith(QLatin1Char('.'));
    facts.system = !info.isFile() && !info.isDir();
    facts.archive = false;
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
    return dot < 0 ? fileName : fileName.left(dot);
}

QString documentNumber(const QDateTime& moment)
{
    return QLatin1Char('P') + formatStamp(moment);
}

} // namespace quorvex
