// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/documents/Fingerprint.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class QFileInfo;

namespace quorvex {

// What a document record captures from its file. On Linux: created is the birth time where
// the file system keeps one, else the status-change time; read-only means the owner may not
// write; hidden means the name starts with "."; system means neither a regular file nor a
// folder; archive is never set; normal means none of the others is set.
struct DocumentFile
{
    QString fileName; // with its extension, no folder
    QString directory; // absolute, ending with "/"
    qint64 size = 0;
    Fingerprint fingerprint;
    QDate created, accessed, modified;
    bool readOnly = false, archive = false, system = false, hidden = false, normal = false;

    QString path() const { return directory + fileName; }
};

// The facts of the file at `path` (its fingerprint over FingerprintLimit bytes).
DocumentFile readDocumentFile(const QString& path);
DocumentFile readDocumentFile(const QFileInfo& info);

// The file's last-write date; invalid when it does not exist.
QDate fileModifiedDate(const QString& path);
QDate fileAccessedDate(const QString& path);

// The folder part of a path, ending with "/"; "" for a bare name.
QString directoryOf(const QString& path);
// The user title made from a file name: without the text after its last dot and the dot.
QString documentTitle(const QString& fileName);
// The document number: "P" and the moment as ddMMyyyyhhmmss.
QString documentNumber(const QDateTime& moment);

} // namespace quorvex
