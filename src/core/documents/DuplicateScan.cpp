// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/DuplicateScan.h"

#include "core/db/Database.h"
#include "core/documents/Fingerprint.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <set>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// SHA-256 of the whole file, read in blocks; empty when it cannot be read.
QByteArray contentHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An empty result can stand for failure because a real SHA-256 is 32 bytes long, even for a
    // file of no bytes.
    if (!hash.addData(&file))
        return {};
    return hash.result();
}

// One existing file during a scan. It refers to its document by position, so the documents list
// must not change while candidates are in use.
struct Candidate
{
    std::size_t index;
    qint64 size;
    QString fingerprint;
    QByteArray contents; // filled for the files that share a size or a fingerprint
};

} // namespace

std::vector<StoredDocument> storedDocuments(Database& db)
{
    std::vector<StoredDocument> documents;
    Statement st = db.prepare(u"SELECT record, title, directory, filename FROM documents "
                              "ORDER BY record"_s);
    // Folder and name are joined without a separator, so the stored directory has to end with "/".
    while (st.next())
        documents.push_back({st.text(0), st.text(1), st.text(2) + st.text(3)});
    return documents;
}

DuplicateScan findDuplicateDocuments(const std::vector<StoredDocument>& documents,
    const std::function<bool(int done, int total)>& progress)
{
    DuplicateScan scan;
    std::vector<Candidate> files;
    std::map<qint64, int> sizeCount;
    std::map<QString, int> fingerprintCount;
    for (std::size_t i = 0; i < documents.size(); ++i) {
        const QFileInfo info(documents[i].path);
        // A path that now leads to a folder also counts as missing.
        if (!info.isFile()) {
            ++scan.missing;
            continue;
        }
        Candidate file{i, info.size(), MD5PartCheck(documents[i].path), {}};
        ++sizeCount[file.size];
        // Empty and unreadable files have no fingerprint; counting them would make unrelated files
        // look alike.
        if (!file.fingerprint.isEmpty())
            ++fingerprintCount[file.fingerprint];
        files.push_back(std::move(file));
    }

    // These pointers into files stay valid because nothing is added to that vector from here on. A
    // file whose size and fingerprint are both unique is never hashed in full.
    std::vector<Candidate*> toHash;
    for (Candidate& file : files)
        if (sizeCount[file.size] > 1 || fingerprintCount[file.fingerprint] > 1)
            toHash.push_back(&file);
    const int total = int(toHash.size());
    for (int done = 0; done < total; ++done) {
        // Asked before each file, with the number already hashed. Stopping returns no groups, but
        // the missing count is complete.
        if (progress && !progress(done, total)) {
            scan.cancelled = true;
            return scan;
        }
        toHash[std::size_t(done)]->contents
            = contentHash(documents[toHash[std::size_t(done)]->index].path);
    }
    if (progress)
        progress(total, total);

    // The ordered key makes groups come out by ascending size, while members keep the order of the
    // documents list.
    std::map<std::pair<qint64, QByteArray>, DuplicateGroup> same;
    std::map<QString, std::vector<const Candidate*>> byFingerprint;
    for (const Candidate& file : files) {
        // Skips the files that needed no hash as well as those that could not be read.
        if (file.contents.isEmpty())
            continue;
        DuplicateGroup& group = same[{file.size, file.contents}];
        group.size = file.size;
        group.members.push_back(documents[file.index]);
        if (!file.fingerprint.isEmpty())
            byFingerprint[file.fingerprint].push_back(&file);
    }
    for (auto& [key, group] : same)
        if (group.members.size() > 1)
            scan.groups.push_back(std::move(group));
    for (const auto& [fingerprint, members] : byFingerprint) {
        std::set<QByteArray> contents;
        for (const Candidate* file : members)
            contents.insert(file->contents);
        // Counts distinct contents, not files: members with contents A, A and B give 2, so all
        // three are listed here, and the two A files also form a SameContents group.
        if (contents.size() < 2)
            continue;
        DuplicateGroup group{DuplicateGroup::Kind::SameFingerprintDifferentContents, 0, {}};
        for (const Candidate* file : members)
            group.members.push_back(documents[file->index]);
        scan.groups.push_back(std::move(group));
    }
    return scan;
}

} // namespace quorvex
