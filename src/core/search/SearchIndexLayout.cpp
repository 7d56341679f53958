// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/search/SearchIndexLayout.h"

#include "core/db/DoubleQuoted.h"
#include "core/search/SearchIndexQuery.h"

namespace quorvex {

namespace {

// Columns that hold notes of any length, in whichever table has them.
const QStringList NoteColumns{QStringLiteral("comment"), QStringLiteral("notes"),
    QStringLiteral("note"), QStringLiteral("gnote"), QStringLiteral("ingredients"),
    QStringLiteral("instructions"), QStringLiteral("nutrition")};

// The tokens of a run that a matching text holds too: see SearchTokenizer.h.
constexpr int RunLength = 3;
constexpr int PairLength = 5;
constexpr int PairSpace = 2;

// The code points of a text, each as the text it is (a surrogate pair stays together).
QStringList codePoints(const QString& text)
{
    QStringList points;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate() && !points.isEmpty() && points.last().size() == 1
            && points.last()[0].isHighSurrogate())
            points.last() += text[i];
        else
            points << QString(text[i]);
    }
    return points;
}

// Every token a text that holds the run holds.
void addRunTokens(const QString& run, QStringList& tokens)
{
    const QStringList points = codePoints(run);
    auto add = [&](qsizetype from, qsizetype length) {
        const QString token = doubleQuoted(points.mid(from, length).join(QString()));
        if (!tokens.contains(token))
            tokens << token;
    };
    for (qsizetype i = 0; i + RunLength <= points.size(); ++i)
        add(i, RunLength);
    for (qsizetype i = PairSpace; i + PairLength - PairSpace <= points.size(); ++i)
        if (points[i] == QLatin1String(" "))
            add(i - PairSpace, PairLength);
}

// The tokens of every literal run of a LIKE pattern. LIKE has no escape character here: "%"
// and "_" are always wildcards, so the runs between them are text that every matching value
// holds.
QStringList patternTokens(const QString& likePattern)
{
    QStringList tokens;
    QString run;
    for (const QChar c : likePattern) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            addRunTokens(run, tokens);
            run.clear();
        } else {
            run += c;
        }
    }
    addRunTokens(run, tokens);
    return tokens;
}

} // namespace

std::vector<SearchIndexPart> searchIndexParts(const TableInfo& table)
{
    SearchIndexPart shortColumns{searchIndexTable(table), {}, true};
    std::vector<SearchIndexPart> notes;
    for (const QString& column : searchIndexColumns(table)) {
        if (NoteColumns.contains(column))
            notes.push_back({searchIndexTable(table) + QLatin1Char('_') + column, {column}, false});
        else
            shortColumns.columns << column;
    }
    std::vector<SearchIndexPart> parts;
    if (!shortColumns.columns.isEmpty())
        parts.push_back(shortColumns);
    parts.insert(parts.end(), notes.begin(), notes.end());
    return parts;
}

QStringList searchIndexTables(const TableInfo& table)
{
    QStringList names;
    for (const SearchIndexPart& part : searchIndexParts(table))
        names << part.name;
    return names;
}

QString createIndexPartStatement(const SearchIndexPart& part)
{
    return QStringLiteral("CREATE VIRTUAL TABLE search.%1 USING fts5(%2, content='', "
                          "columnsize=0, detail=%3, tokenize='searchtext')")
        .arg(part.name, part.columns.join(QStringLiteral(", ")),
            part.keepsColumns ? QStringLiteral("column") : QStringLiteral("none"));
}

QStringList indexPartSettings(const SearchIndexPart& part)
{
    // A build step gathers its tokens in memory before writing them as one segment: larger
    // segments leave fewer to merge, which halves the build.
    constexpr int GatheredBytes = 16 * 1024 * 1024;
    return {QStringLiteral("INSERT INTO search.%1(%1, rank) VALUES('hashsize', %2)")
                .arg(part.name)
                .arg(GatheredBytes)};
}

QString searchIndexLayout(const TableInfo& table)
{
    QStringList parts;
    for (const SearchIndexPart& part : searchIndexParts(table))
        parts << part.name + QLatin1Char('(') + part.columns.join(QLatin1Char(','))
                + QLatin1Char(')');
    return parts.join(QLatin1Char(' '));
}

IndexCandidates searchIndexCandidates(const TableInfo& table, const QStringList& columns,
    const QString& likePattern, int firstParameter)
{
    const QStringList tokens = patternTokens(likePattern);
    if (tokens.isEmpty())
        return {};
    const QString all = tokens.join(QStringLiteral(" AND "));
    IndexCandidates candidates;
    QStringList selects;
    for (const SearchIndexPart& part : searchIndexParts(table)) {
        QStringList searched;
        for (const QString& column : part.columns)
            if (columns.contains(column))
                searched << column;
        if (searched.isEmpty())
            continue;
        const bool filtered = part.keepsColumns && searched.size() < part.columns.size();
        candidates.values << (filtered ? QLatin1Char('{') + searched.join(QLatin1Char(' '))
                    + QStringLiteral("} : (") + all + QLatin1Char(')')
                                       : all);
        selects << QStringLiteral("SELECT rowid FROM search.%1 WHERE %1 MATCH ?%2")
                       .arg(part.name)
                       .arg(firstParameter + selects.size());
    }
    candidates.sql = selects.join(QStringLiteral(" UNION ALL "));
    return candidates;
}

} // namespace quorvex
