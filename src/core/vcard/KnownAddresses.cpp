// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/KnownAddresses.h"

#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

QString column(const RecordValues& record, const char* name)
{
    return record.value(addresses().columnIndex(QString::fromLatin1(name)));
}

// Name and first e-mail as one key; nothing for a card without a name.
QString nameAndEmail(const RecordValues& record)
{
    const QString name = listedAddressName(record).trimmed();
    // The line break keeps the two parts apart. A name without an e-mail still makes a key, such
    // as "Ann Lee" plus the break, which matches only another "Ann Lee" without one.
    return name.isEmpty() ? QString() : name + u'\n' + column(record, "email").trimmed();
}

} // namespace

QString forEachAddress(const Database& db, const std::optional<QString>& category,
    const std::function<bool(RecordValues&)>& each)
{
    Statement st = category
        ? db.prepare(u"SELECT * FROM addresses WHERE category=? ORDER BY record"_s, {*category})
        : db.prepare(u"SELECT * FROM addresses ORDER BY record"_s);
    // Filled once, from the first row. A catalogue column the result lacks gets -1 and keeps the
    // value emptyRecord() gave it.
    QList<int> columnOf; // catalogue column -> result column
    while (st.next()) {
        if (columnOf.isEmpty()) {
            const QStringList names = st.columnNames();
            for (const QString& name : addresses().columns)
                columnOf << int(names.indexOf(name));
        }
        RecordValues record = emptyRecord(addresses());
        for (qsizetype i = 0; i < columnOf.size(); ++i)
            if (columnOf[i] >= 0)
                record[i] = st.text(columnOf[i]);
        // Stopping early returns the same empty string as reading to the end; a caller that needs
        // to know must note it in `each`.
        if (!each(record))
            return {};
    }
    // next() returning false ends the loop after the last row and after an error alike, so the
    // statement is asked which it was.
    if (!st.isValid() || st.failed())
        return st.errorText();
    return {};
}

QString addressUid(const RecordValues& record, quint32 identity)
{
    const QString kept = keptCardUid(column(record, "notes"));
    return kept.isEmpty()
        ? recordUid(identity, RecordKind::Address, column(record, "record").toLongLong())
        : kept;
}

QString KnownAddresses::read(const Database& db)
{
    return forEachAddress(db, std::nullopt, [this](RecordValues& record) {
        add(record);
        return true;
    });
}

void KnownAddresses::add(const RecordValues& record)
{
    const qint64 number = column(record, "record").toLongLong();
    m_records[number] = record;
    // The first address to claim a UID keeps it. As read() goes in record order, of records 3 and
    // 8 holding the same UID, 3 is found.
    if (const QString kept = keptCardUid(column(record, "notes"));
        !kept.isEmpty() && !m_byUid.contains(kept))
        m_byUid.insert(kept, number);
    if (const QString key = nameAndEmail(record); !key.isEmpty() && !m_byNameAndEmail.contains(key))
        m_byNameAndEmail.insert(key, number);
}

bool KnownAddresses::isOwnUid(const QString& uid) const
{
    // Looks at the UID alone: it counts as own even when no address with that number is in
    // m_records.
    return recordOfUid(uid, m_identity, RecordKind::Address).has_value();
}

const RecordValues* KnownAddresses::find(const AddressFromCard& card) const
{
    std::optional<qint64> number;
    if (!card.uid.isEmpty()) {
        number = recordOfUid(card.uid, m_identity, RecordKind::Address);
        // An own UID whose record is not held gets a second chance among the kept UIDs. A card
        // with a UID is never matched by name.
        if (!number || !m_records.count(*number)) {
            const auto kept = m_byUid.constFind(card.uid);
            number = kept == m_byUid.cend() ? std::nullopt : std::optional<qint64>(*kept);
        }
    } else if (const QString key = nameAndEmail(card.record); !key.isEmpty()) {
        const auto same = m_byNameAndEmail.constFind(key);
        if (same != m_byNameAndEmail.cend())
            number = *same;
    }
    const auto found = number ? m_records.find(*number) : m_records.end();
    // Points into m_records, so it lives no longer than this object, and add() for the same number
    // changes what it shows.
    return found == m_records.end() ? nullptr : &found->second;
}

} // namespace quorvex
