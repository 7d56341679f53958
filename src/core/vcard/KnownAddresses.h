// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/vcard/AddressCard.h"

#include <QHash>
#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace quorvex {

class Database;

// Reads the addresses (of one category when given) in record order, each with every column
// in catalogue order whatever order the table keeps; `each` returning false stops. Returns
// the database's message, or nothing.
QString forEachAddress(const Database& db, const std::optional<QString>& category,
    const std::function<bool(RecordValues&)>& each);

// The UID of an address on a card: the UID its imported card kept, else the one its
// record number gives in this database.
QString addressUid(const RecordValues& record, quint32 identity);

// The addresses a card may already be: by UID (the UIDs this database's exports give, the
// UIDs imported cards kept in their notes) or, for a card without one, by its name and first
// e-mail exactly.
class KnownAddresses
{
public:
    explicit KnownAddresses(quint32 identity)
        : m_identity(identity)
    { }

    // Reads the stored addresses; the database's message, or nothing.
    QString read(const Database& db);
    // The stored address the card is, or nothing.
    const RecordValues* find(const AddressFromCard& card) const;
    // Adds or replaces an address (one the import stored or updated).
    void add(const RecordValues& record);
    // Whether the UID is one this database's exports give.
    bool isOwnUid(const QString& uid) const;

private:
    quint32 m_identity;
    std::map<qint64, RecordValues> m_records; // by record number
    QHash<QString, qint64> m_byUid;
    QHash<QString, qint64> m_byNameAndEmail;
};

} // namespace quorvex
