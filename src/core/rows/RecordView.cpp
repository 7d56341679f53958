// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rows/RecordView.h"

#include "core/db/Statement.h"

#include <QStringDecoder>
#include <charconv>

namespace quorvex {

// Reads one record's columns, either from a list of texts or from the current row of a query. The
// constructor decides the source: a set `m_values` selects the list, otherwise raw() leads from
// the declared column through the map to the query's bytes. A column that is out of range or
// absent from the query reads as empty on both paths. The view stores only pointers, so the list,
// or the query and its map, must outlive it.
RecordView::RecordView(const QStringList& values)
    : m_values(&values)
{ }

RecordView::RecordView(const Statement& query, const std::vector<int>& columnMap)
    : m_query(&query)
    , m_map(&columnMap)
{ }

std::vector<int> RecordView::mapColumns(const TableInfo& table, const Statement& query)
{
    // By name, so a table whose columns were declared in another order still reads right.
    const QStringList names = query.columnNames();
    // indexOf also yields -1 for a name the query lacks, and raw() turns that into an empty value.
    std::vector<int> map(std::size_t(table.columns.size()), -1);
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        map[std::size_t(i)] = int(names.indexOf(table.columns[i]));
    return map;
}

QByteArrayView RecordView::raw(int column) const
{
    if (column < 0 || std::size_t(column) >= m_map->size())
        return {};
    const int at = (*m_map)[std::size_t(column)];
    if (at < 0)
        return {};
    // Fetched in a statement of its own so that it surely precedes rawSize; as two arguments of
    // one call their order would be unspecified.
    const char* text = m_query->rawText(at);
    return QByteArrayView(text, m_query->rawSize(at));
}

QString RecordView::text(int column) const
{
    if (m_values)
        return m_values->value(column);
    const QByteArrayView bytes = raw(column);
    return QString::fromUtf8(bytes.data(), bytes.size());
}

bool RecordView::isEmpty(int column) const
{
    if (m_values)
        return column < 0 || column >= m_values->size() || (*m_values)[column].isEmpty();
    return raw(column).isEmpty();
}

bool RecordView::equals(int column, QLatin1StringView value) const
{
    if (m_values)
        return m_values->value(column) == value;
    // Compares bytes without converting to UTF-16, which works because `value` is ASCII and so has
    // the same bytes in UTF-8.
    return raw(column) == QByteArrayView(value.data(), value.size());
}

void RecordView::appendTo(QString& out, int column) const
{
    if (m_values) {
        if (column >= 0 && column < m_values->size())
            out.append((*m_values)[column]);
        return;
    }
    const QByteArrayView bytes = raw(column);
    const qsizetype start = out.size();
    // The UTF-16 text is never longer than its UTF-8 bytes: widen in place, no temporary.
    out.resize(start + bytes.size());
    QChar* to = out.data() + start;
    qsizetype i = 0;
    for (; i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80; ++i)
        to[i] = QLatin1Char(bytes[i]);
    // Only text with a non-ASCII byte gets here. "Café" is 5 bytes: the loop copies 3, the decoder
    // writes one more character, and the resize cuts the string from 5 added characters to 4.
    if (i < bytes.size()) {
        QStringDecoder decoder(QStringDecoder::Utf8);
        to = decoder.appendToBuffer(to + i, bytes.sliced(i));
        out.resize(to - out.constData());
    }
}

double RecordView::number(int column) const
{
    if (m_values)
        return leadingNumber(QStringView(m_values->value(column)));
    return leadingNumber(raw(column));
}

double leadingNumber(QByteArrayView utf8)
{
    // The longest prefix that reads as a decimal number: optional blanks and sign, digits
    // with at most one point, and an exponent only when digits follow it.
    qsizetype i = 0;
    const qsizetype n = utf8.size();
    // Reads past the end give '\0', which matches none of the tests below, so the loops need no
    // bounds checks of their own.
    auto at = [&](qsizetype k) { return k < n ? utf8[k] : '\0'; };
    auto digit = [&](qsizetype k) { return at(k) >= '0' && at(k) <= '9'; };
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    const qsizetype start = i;
    if (at(i) == '+' || at(i) == '-')
        ++i;
    bool digits = false;
    while (digit(i)) {
        ++i;
        digits = true;
    }
    if (at(i) == '.') {
        ++i;
        while (digit(i)) {
            ++i;
            digits = true;
        }
    }
    // Catches texts such as "-", "." or "$3", where no digit was found.
    if (!digits)
        return 0;
    // Looks ahead with `k` and moves `i` only if a digit follows: "2e3" reads as 2000, while
    // "12em" stops before the "e" and gives 12.
    if (at(i) == 'e' || at(i) == 'E') {
        qsizetype k = i + 1;
        if (at(k) == '+' || at(k) == '-')
            ++k;
        if (digit(k)) {
            while (digit(k))
                ++k;
            i = k;
        }
    }
    const char* first = utf8.data() + start;
    if (*first == '+') // from_chars takes no plus sign
        ++first;
    double value = 0;
    // A number too large for a double leaves `value` untouched, so the result is 0.
    std::from_chars(first, utf8.data() + i, value); // independent of the C locale
    return value;
}

double leadingNumber(QStringView text)
{
    // The temporary UTF-8 array lives until the end of this full expression, so the view stays
    // valid during the call.
    return leadingNumber(QByteArrayView(text.toUtf8()));
}

} // namespace quorvex
