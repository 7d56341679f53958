// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/RunRecord.h"

#include "core/db/Database.h"

namespace quorvex {

using namespace Qt::StringLiterals;

// Reads and updates the columns of a document's row that matter when its file is run. The two
// readers fetch the stored path and fingerprint, and the two writers save new dates and, where
// given, a new fingerprint. Values are bound as parameters, never put into the SQL text.
RunFile runFileOf(const Database& db, const QString& record)
{
    Statement st
        = db.prepare(u"SELECT filename, directory, md5 FROM documents WHERE record=?"_s, {record});
    RunFile file;
    file.found = st.next();
    // Checked after next(), whose false alone does not tell a missing record from a failed query.
    // A missing record leaves ok true and found false.
    file.ok = !st.failed() && st.isValid();
    if (!file.ok) {
        file.error = st.errorText();
        file.found = false;
    } else if (file.found) {
        file.path = st.text(1) + st.text(0);
        file.md5 = st.text(2);
    }
    return file;
}

std::optional<QString> storedFingerprint(const Database& db, const QString& record)
{
    Statement st = db.prepare(u"SELECT md5 FROM documents WHERE record=?"_s, {record});
    if (!st.next())
        return std::nullopt;
    return st.text(0);
}

bool storeFileChange(Database& db, const QString& record, const QString& md5,
    const QString& modified, const QString& accessed)
{
    return db.exec(u"UPDATE documents SET md5=?, modified=?, accessed=? WHERE record=?"_s,
        {md5, modified, accessed, record});
}

bool storeRun(Database& db, const QString& record, const QString& lastRun, const QString& accessed,
    const std::optional<QString>& changedMd5, const QString& modified)
{
    // Fingerprint and last-write date are stored together; without a new fingerprint, modified is
    // ignored and both columns keep their values.
    if (changedMd5)
        return db.exec(
            u"UPDATE documents SET lastrun=?, md5=?, accessed=?, modified=? WHERE record=?"_s,
            {lastRun, *changedMd5, accessed, modified, record});
    return db.exec(u"UPDATE documents SET lastrun=?, accessed=? WHERE record=?"_s,
        {lastRun, accessed, record});
}

} // namespace quorvex
