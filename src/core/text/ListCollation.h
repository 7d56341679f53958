// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>
#include <utility>

struct sqlite3;
struct UCollator;

namespace quorvex {

// The order in which people read the texts of a list: by the user's locale, blind to case,
// accents after the letters they sit on, the numbers inside a text by value ("Item 2" before
// "Item 10"). The settings are QCollator's for a case-insensitive collator in numeric mode;
// the collator is ICU's own, the one QCollator uses, because stored sort keys need its bytes.
class ListCollator final
{
public:
    explicit ListCollator(const QLocale& locale = QLocale());
    ~ListCollator();
    ListCollator(const ListCollator&) = delete;
    ListCollator& operator=(const ListCollator&) = delete;

    int compare(QStringView a, QStringView b) const;
    int compareUtf8(const char* a, int aSize, const char* b, int bSize) const;
    // Bytes that compare (as memcmp, the shorter first) as their texts do.
    QByteArray sortKey(QStringView text) const;

    // The sort keys of the texts that begin with `prefix` (as this order reads it) lie in
    // [first, second); a prefix that ends in digits, which the order reads as numbers, widens
    // the range to the texts that begin with the prefix before them. Empty when the order
    // cannot tell.
    std::optional<std::pair<QByteArray, QByteArray>> prefixRange(QStringView prefix) const;
    // Whether `text` begins with `prefix` as this order reads them.
    bool startsWith(QStringView text, QStringView prefix) const;

    // Names the order: sort keys kept from another order must be made anew.
    QString identity() const;

private:
    struct Close
    {
        void operator()(UCollator* collator) const;
    };
    std::unique_ptr<UCollator, Close> m_collator;
    QString m_locale;
};

// The order on a SQLite connection, for the user's locale: the collation `listorder`
// ("ORDER BY title COLLATE listorder") and the function listorder_key(text), the text's sort
// key as a blob. False when SQLite refused them.
bool installListCollation(sqlite3* db);

// "<expression> COLLATE listorder".
QString collated(const QString& expression);
// "listorder_key(<expression>)".
QString collationKeyOf(const QString& expression);

} // namespace quorvex
