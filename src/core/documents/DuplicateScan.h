// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace quorvex {

class Database;

// A document record and where its file is.
struct StoredDocument
{
    QString record;
    QString title;
    QString path;
};

struct DuplicateGroup
{
    enum class Kind
    {
        SameContents, // the files are byte for byte the same
        SameFingerprintDifferentContents, // the first 50 000 bytes agree, the rest does not
    };
    Kind kind = Kind::SameContents;
    qint64 size = 0; // of the files of a SameContents group
    std::vector<StoredDocument> members;
};

struct DuplicateScan
{
    std::vector<DuplicateGroup> groups; // SameContents groups first
    int missing = 0; // records whose file is not there
    bool cancelled = false;
};

// Every document record with its file's path, in record order.
std::vector<StoredDocument> storedDocuments(Database& db);

// Groups the records whose files have identical contents (equal sizes first, then a hash of
// the whole contents) and the records whose files share a fingerprint but differ further on.
// Works on files only, so it may run off the GUI thread; `progress` (done, total) may stop it.
DuplicateScan findDuplicateDocuments(const std::vector<StoredDocument>& documents,
    const std::function<bool(int done, int total)>& progress = {});

} // namespace quorvex
