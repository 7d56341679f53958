// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace quorvex {

class Database;

// One row of the address form's list of the records sharing its category.
struct SameCategoryEntry
{
    QString name; // "first last" when both are there, else the company, else "<Blank>"
    QString home; // the home number, "(prefix) - number" when it has a prefix
    QString mobile;
};

SameCategoryEntry sameCategoryEntry(const QString& first, const QString& last,
    const QString& company, const QString& homePrefix, const QString& home, const QString& mobile);

// Every address whose category is exactly `category`, in record order, read a page at a time
// as the list needs them. Privacy flags do not apply here. Once the search side file holds
// the table, its count of the category's rows tells when the last one has been read (and
// that there are none); a category with few rows is looked up through its text index, each
// candidate checked against the category itself, unless the index offers more candidates
// than it is worth checking (a rare category whose every three letters a common one holds).
// Otherwise, or when the side file fails on the way, the rows are read along the table. Either way
// the rows are those of "SELECT … FROM addresses WHERE category = ? ORDER BY record". Nothing is
// read until the first page is asked for.
class SameCategoryRows final
{
public:
    enum class Source
    {
        Undecided,
        Table, // along the table, stopping at the counted rows when they are known
        TextIndex, // through the candidates of the text index
        Counted // the side file counts no rows at all
    };

    // A category with at most this many rows is looked up through the text index, when it
    // offers fewer rows that may hold it than one in CandidateShare of the table: checking a
    // candidate costs about as much as reading eight rows along the table.
    static constexpr qint64 MostIndexedRows = 2000;
    static constexpr qint64 CandidateShare = 10;

    SameCategoryRows(const Database& db, const QString& category);

    // Up to `count` rows after those read so far; fewer at the end.
    std::vector<SameCategoryEntry> next(int count);
    bool atEnd() const { return m_atEnd; }
    Source source() const { return m_source; }
    // The database's message when a page could not be read.
    QString error() const { return m_error; }

private:
    void decide();
    bool readCandidates();
    std::vector<SameCategoryEntry> nextPage(int count, bool& failed);
    std::vector<SameCategoryEntry> nextCandidates(qint64 limit, bool& failed);
    // The rows of the category after m_after that meet `condition` (?2 is m_after).
    std::vector<SameCategoryEntry> readRows(const QString& condition, qint64 limit, bool& failed);

    const Database& m_db;
    QString m_category;
    Source m_source = Source::Undecided;
    qint64 m_left = -1; // rows still to come when the side file counts them, else -1
    QString m_after = QStringLiteral("0"); // the record number of the last row read
    bool m_atEnd = false;
    QString m_error;
    std::vector<qint64> m_candidates; // in record order, those before m_next checked
    std::size_t m_next = 0;
};

} // namespace quorvex
