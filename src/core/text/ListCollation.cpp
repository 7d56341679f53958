// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/text/ListCollation.h"

#include <sqlite3.h>
#include <unicode/ucol.h>
#include <unicode/uversion.h>

namespace quorvex {

namespace {

// Gives lists one reading order, both in memory and inside SQLite. A ListCollator owns an ICU
// collator and offers the order as direct comparison, as sort keys that compare byte by byte, and
// as key ranges for prefixes. When ICU gives no collator the pointer stays null, and each method
// that compares or makes keys has its own fallback for that. The installer registers a collation
// and a key function on a connection, which have to be there before SQL built with the two text
// helpers at the end can run.
UCollator* openCollator(const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(locale.name().toLatin1().constData(), &status);
    if (U_FAILURE(status)) {
        // ICU calls return at once when the status they are given already holds a failure, so it
        // is reset before the second attempt.
        status = U_ZERO_ERROR;
        collator = ucol_open("", &status); // the root order
    }
    if (U_FAILURE(status))
        return nullptr;
    // Secondary strength: case makes no difference, accents do after the letters.
    ucol_setAttribute(collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    return collator;
}

int sign(UCollationResult result)
{
    return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
}

int compareTexts(void* collator, int aSize, const void* a, int bSize, const void* b)
{
    // SQLite passes lengths in bytes and texts without a closing zero, so the sizes must go along;
    // it puts each size before its text, compareUtf8 after it.
    return static_cast<const ListCollator*>(collator)->compareUtf8(
        static_cast<const char*>(a), aSize, static_cast<const char*>(b), bSize);
}

void sortKeyFunction(sqlite3_context* context, int, sqlite3_value** arguments)
{
    // NULL stays NULL, so that it does not get the key of an empty text.
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = static_cast<const char16_t*>(sqlite3_value_text16(arguments[0]));
    // The byte count has to be asked for after the UTF-16 text, because that call may convert the
    // value. 10 bytes are 5 UTF-16 units.
    const int bytes = sqlite3_value_bytes16(arguments[0]);
    const auto* collator = static_cast<const ListCollator*>(sqlite3_user_data(context));
    const QByteArray key
        = collator->sortKey(QStringView(text, qsizetype(bytes / int(sizeof(char16_t)))));
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as the key is gone when this function returns.
    sqlite3_result_blob(context, key.constData(), int(key.size()), SQLITE_TRANSIENT);
}

void deleteCollator(void* collator)
{
    delete static_cast<ListCollator*>(collator);
}

} // namespace

void ListCollator::Close::operator()(UCollator* collator) const
{
    ucol_close(collator);
}

ListCollator::ListCollator(const QLocale& locale)
    : m_collator(openCollator(locale))
    , m_locale(locale.name())
{ }

ListCollator::~ListCollator() = default;

int ListCollator::compare(QStringView a, QStringView b) const
{
    if (!m_collator)
        return a.compare(b, Qt::CaseInsensitive);
    return sign(ucol_strcoll(m_collator.get(), reinterpret_cast<const UChar*>(a.utf16()),
        int32_t(a.size()), reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size())));
}

int ListCollator::compareUtf8(const char* a, int aSize, const char* b, int bSize) const
{
    if (!m_collator)
        return QString::fromUtf8(a, aSize).compare(
            QString::fromUtf8(b, bSize), Qt::CaseInsensitive);
    UErrorCode status = U_ZERO_ERROR;
    return sign(ucol_strcollUTF8(m_collator.get(), a, aSize, b, bSize, &status));
}

QByteArray ListCollator::sortKey(QStringView text) const
{
    if (!m_collator)
        return text.toString().toCaseFolded().toUtf8();
    const auto* chars = reinterpret_cast<const UChar*>(text.utf16());
    const auto size = int32_t(text.size());
    // A first guess that saves a second call for ordinary texts: 5 characters get 36 bytes. ICU
    // reports the full size needed even when the buffer is too small, and the key is then made
    // again in a buffer of that size.
    QByteArray key(qsizetype(size) * 4 + 16, Qt::Uninitialized);
    int32_t needed = ucol_getSortKey(
        m_collator.get(), chars, size, reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    if (needed > key.size()) {
        key.resize(needed);
        needed = ucol_getSortKey(m_collator.get(), chars, size,
            reinterpret_cast<uint8_t*>(key.data()), int32_t(key.size()));
    }
    key.resize(qMax(needed - 1, 0)); // without the closing zero byte
    return key;
}

std::optional<std::pair<QByteArray, QByteArray>> ListCollator::prefixRange(QStringView prefix) const
{
    if (!m_collator)
        return std::nullopt;
    // Digits at the end are cut off because the order weighs a number as a whole: the key of "Item
    // 1" says nothing about where "Item 15" lies. The range is then that of "Item ".
    qsizetype length = prefix.size();
    while (length > 0 && prefix[length - 1].isDigit())
        --length;
    // The bounds take the key with its closing zero byte and give theirs with one.
    QByteArray key = sortKey(prefix.left(length));
    key.append('\0');
    // The bounds use only the first level of the key, the letters without accents, so the range
    // can hold texts that differ from the prefix in an accent; startsWith() tells these apart. The
    // long upper bound leaves room for whatever follows the prefix.
    auto bound = [&](UColBoundMode mode) {
        QByteArray result(key.size() * 2 + 16, Qt::Uninitialized);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t size = ucol_getBound(reinterpret_cast<const uint8_t*>(key.constData()),
            int32_t(key.size()), mode, 1, reinterpret_cast<uint8_t*>(result.data()),
            int32_t(result.size()), &status);
        if (U_FAILURE(status) || size <= 0 || size > result.size())
            return QByteArray();
        // The closing zero byte goes here as it does in sortKey(), so that the bounds compare with
        // its keys byte by byte.
        result.resize(size - 1);
        return result;
    };
    QByteArray lower = bound(UCOL_BOUND_LOWER);
    QByteArray upper = bound(UCOL_BOUND_UPPER_LONG);
    // An empty upper end would shut out every key, so there is no range; an empty lower end merely
    // starts the range at the first key.
    if (upper.isEmpty())
        return std::nullopt;
    return std::make_pair(lower, upper);
}

bool ListCollator::startsWith(QStringView text, QStringView prefix) const
{
    // Compares as many UTF-16 units of the text as the prefix has, so "ITEM 2" begins with "item".
    // An empty prefix fits every text.
    return text.size() >= prefix.size() && compare(text.left(prefix.size()), prefix) == 0;
}

QString ListCollator::identity() const
{
    // Without a collator the version stays all zero, which sets the keys of the fallback apart
    // from those made by ICU.
    UVersionInfo version{};
    if (m_collator)
        ucol_getVersion(m_collator.get(), version);
    char text[U_MAX_VERSION_STRING_LENGTH] = {};
    u_versionToString(version, text);
    // The last two words stand for the attributes set in openCollator(). Whoever changes those
    // must change this text too, or kept keys of the old order would pass for current ones.
    return QStringLiteral("listorder %1 %2 secondary numeric")
        .arg(m_locale, QString::fromLatin1(text));
}

bool installListCollation(sqlite3* db)
{
    // Each use gets a collator of its own, released with the connection.
    auto* forCollation = new ListCollator();
    if (sqlite3_create_collation_v2(
            db, "listorder", SQLITE_UTF8, forCollation, &compareTexts, &deleteCollator)
        != SQLITE_OK) {
        // A failed sqlite3_create_collation_v2 does not call the destructor it was given, so the
        // collator is freed here.
        delete forCollation;
        return false;
    }
    // SQLite releases the user data itself when the function cannot be made.
    return sqlite3_create_function_v2(db, "listorder_key", 1,
               SQLITE_UTF16 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, new ListCollator(),
               &sortKeyFunction, nullptr, nullptr, &deleteCollator)
        == SQLITE_OK;
}

QString collated(const QString& expression)
{
    // COLLATE binds tighter than the binary operators, so a compound expression needs parentheses
    // of its own.
    return expression + QStringLiteral(" COLLATE listorder");
}

QString collationKeyOf(const QString& expression)
{
    return QStringLiteral("listorder_key(") + expression + QLatin1Char(')');
}

} // namespace quorvex
