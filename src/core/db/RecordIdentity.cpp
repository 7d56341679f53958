// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/RecordIdentity.h"

#include "core/db/Database.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>
#include <QtEndian>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Builds and reads the urn:uuid texts that tie a record to one database file. The file's number is
// read from SQLite's user_version, or drawn at random and written there on first need, with a hash
// of the path as the fallback. recordUid packs that number with the kind and the record, and
// recordOfUid takes the same layout apart, so the two must change together.
const QString UrnPrefix = u"urn:uuid:"_s;
constexpr quint64 RecordMask = 0x3fffffffffffffffULL;

} // namespace

quint32 databaseIdentity(Database& db)
{
    return db.scalar(u"PRAGMA main.user_version"_s).toUInt();
}

quint32 ensureDatabaseIdentity(Database& db)
{
    if (const quint32 identity = databaseIdentity(db))
        return identity;
    // user_version is a signed 32-bit field: a positive number reads back unchanged.
    const quint32 identity = QRandomGenerator::system()->bounded(1u, 0x7fffffffu);
    // The number is read back too: a statement that ran but left the header at zero also leads to
    // the path number.
    if (db.exec(u"PRAGMA main.user_version = %1"_s.arg(identity)) && databaseIdentity(db))
        return identity;
    const QByteArray place = QFileInfo(db.path()).canonicalFilePath().toUtf8();
    return qFromBigEndian<quint32>(
               QCryptographicHash::hash(place, QCryptographicHash::Sha1).constData())
        | 0x80000000u; // never a number the header could hold, so never one a file was given
}

// For identity 0x12345678, Loan and record 5 the result is
// urn:uuid:12345678-0002-8000-8000-000000000005.
QString recordUid(quint32 identity, RecordKind kind, qint64 record)
{
    // identity (32 bits) | kind (16) | version 8, 12 zero bits | variant 10, record (62).
    const quint64 low = (quint64(record) & RecordMask) | 0x8000000000000000ULL;
    uchar tail[8];
    qToBigEndian(low, tail);
    const QUuid uuid(identity, ushort(kind), ushort(0x8000), tail[0], tail[1], tail[2], tail[3],
        tail[4], tail[5], tail[6], tail[7]);
    return UrnPrefix + uuid.toString(QUuid::WithoutBraces);
}

std::optional<qint64> recordOfUid(const QString& uid, quint32 identity, RecordKind kind)
{
    const QString text = uid.trimmed();
    if (!text.startsWith(UrnPrefix, Qt::CaseInsensitive))
        return std::nullopt;
    const QUuid uuid(QStringView(text).mid(UrnPrefix.size()));
    // Text that is no UUID parses to the null UUID and fails here on its version field.
    if (uuid.data1 != identity || uuid.data2 != ushort(kind) || uuid.data3 != 0x8000
        || (uuid.data4[0] & 0xc0) != 0x80)
        return std::nullopt;
    return qint64(qFromBigEndian<quint64>(uuid.data4) & RecordMask);
}

} // namespace quorvex
