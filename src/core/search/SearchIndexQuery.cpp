// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexQuery.h"

namespace quorvex {

namespace {

// The trigram tokenizer matches nothing shorter than three characters.
constexpr int TrigramLength = 3;

// An FTS5 string: the text in double quotes, each double quote inside doubled.
QString ftsString(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

// Characters as the tokenizer counts them: code points, so a surrogate pair is one.
int codePoints(const QString& text)
{
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text[i].isLowSurrogate())
            ++count;
    return count;
}

} // namespace

QStringList searchIndexColumns(const TableInfo& table)
{
    QStringList columns = table.allFieldsColumns;
    for (const SearchField& field : table.searchFields)
        if (!columns.contains(field.column))
            columns << field.column;
    return columns;
}

QString searchIndexTable(const TableInfo& table)
{
    return table.sqlName + QStringLiteral("_index");
}

QString trigramMatchFor(const QString& likePattern, const QStringList& columns)
{
    // LIKE has no escape character here: "%" and "_" are always wildcards, so the runs
    // between them are literal text that every matching value contains.
    QStringList phrases;
    QString run;
    const auto endRun = [&] {
        if (codePoints(run) >= TrigramLength && !phrases.contains(ftsString(run)))
            phrases << ftsString(run);
        run.clear();
    };
    for (const QChar c : likePattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_'))
            endRun();
        else
            run += c;
    }
    endRun();
    if (phrases.isEmpty())
        return {};
    const QString filter
        = QLatin1Char('{') + columns.join(QLatin1Char(' ')) + QStringLiteral("} : ");
    return filter + phrases.join(QStringLiteral(" AND ") + filter);
}

} // namespace quorvex
