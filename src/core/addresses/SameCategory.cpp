// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/SameCategory.h"

#include "core/db/Database.h"
#include "core/search/DistinctValues.h"
#include "core/search/SearchIndex.h"
#include "core/search/SearchIndexLayout.h"

#include <algorithm>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

const QString Category = u"category"_s;

} // namespace

// Both names are needed for the first form: a record with only a first name shows its company, or
// "<Blank>" without one. A prefix 02 and the number 12345 give "(02) - 12345".
SameCategoryEntry sameCategoryEntry(const QString& first, const QString& last,
    const QString& company, const QString& homePrefix, const QString& home, const QString& mobile)
{
    SameCategoryEntry entry;
    if (!first.isEmpty() && !last.isEmpty())
        entry.name = first + u' ' + last;
    else if (!company.isEmpty())
        entry.name = company;
    else
        entry.name = u"<Blank>"_s;
    // Spaces around the dash, unlike the master list's "(prefix)-number".
    entry.home = homePrefix.isEmpty() ? home : u'(' + homePrefix + u") - "_s + home;
    entry.mobile = mobile;
    return entry;
}

SameCategoryRows::SameCategoryRows(const Database& db, const QString& category)
    : m_db(db)
    , m_category(category)
{ }

void SameCategoryRows::decide()
{
    // Set first, so that each early return below leaves a source that works without the side file.
    m_source = Source::Table;
    const SearchIndexUse use
        = isSearchIndexAttached(m_db) ? searchIndexUseFor(m_db, addresses()) : SearchIndexUse::Scan;
    if (use == SearchIndexUse::Scan)
        return;
    const std::optional<qint64> uses
        = DistinctValues::uses(m_db, addresses(), Category, m_category);
    if (!uses)
        return;
    // The count is kept even when the rows are read along the table, where it lets nextPage() stop
    // at the last one.
    m_left = *uses;
    if (m_left == 0)
        m_source = Source::Counted;
    else if (use == SearchIndexUse::Indexed && m_left <= MostIndexedRows && readCandidates())
        m_source = Source::TextIndex;
}

// Fills m_candidates with a superset of the category's records; readRows() does the exact check.
// False leaves the choice at the table, with the count still in use.
bool SameCategoryRows::readCandidates()
{
    const IndexCandidates candidates
        = searchIndexCandidates(addresses(), {Category}, m_category, 1);
    if (candidates.sql.isEmpty())
        return false;
    // The highest record number stands in for the table's size. With 12345 the most allowed is
    // 1234 and the query asks for 1235, so getting all of them shows that there are too many.
    // Below 10 the most is 0, and a single candidate rules the index out.
    Statement highest = m_db.prepare(u"SELECT max(record) FROM addresses"_s);
    if (!highest.next())
        return false;
    const qint64 most = highest.text(0).toLongLong() / CandidateShare;
    // The limit stops the index as soon as it offers too many.
    Statement st = m_db.prepare(
        u"SELECT rowid FROM (%1) LIMIT %2"_s.arg(candidates.sql).arg(most + 1), candidates.values);
    while (st.next())
        m_candidates.push_back(st.text(0).toLongLong());
    // A partial list must not be kept, since records missing from it would never be shown.
    if (!st.isValid() || st.failed() || qint64(m_candidates.size()) > most) {
        m_candidates.clear();
        return false;
    }
    // Ascending order keeps the rows in record order from one group to the next, and the
    // upper_bound in nextCandidates() depends on it.
    std::sort(m_candidates.begin(), m_candidates.end());
    m_candidates.erase(std::unique(m_candidates.begin(), m_candidates.end()), m_candidates.end());
    return true;
}

std::vector<SameCategoryEntry> SameCategoryRows::next(int count)
{
    // A count of zero or less reads nothing and does not mark the end.
    if (m_atEnd || count <= 0)
        return {};
    if (m_source == Source::Undecided)
        decide();
    if (m_source == Source::Counted) {
        m_atEnd = true;
        return {};
    }
    bool failed = false;
    std::vector<SameCategoryEntry> page = nextPage(count, failed);
    // A failed page leaves m_after at the last row handed out, so the second try neither repeats
    // nor skips a row. A failure along the table itself is not tried again.
    if (failed && m_source != Source::Table) {
        // The side file broke: the table goes on after the rows handed out, uncounted.
        m_source = Source::Table;
        m_left = -1;
        m_error.clear();
        page = nextPage(count, failed);
    }
    if (failed) {
        m_atEnd = true;
        return {};
    }
    if (m_left >= 0)
        m_left -= qint64(page.size());
    // A short page or a used-up count marks the end. Without a count, a category that exactly
    // fills its last page needs one more call, which returns nothing.
    m_atEnd = qsizetype(page.size()) < count || m_left == 0;
    return page;
}

std::vector<SameCategoryEntry> SameCategoryRows::nextPage(int count, bool& failed)
{
    failed = false;
    // Counted rows: the page stops at the last one instead of reading on to the table's end.
    const qint64 limit = m_left >= 0 ? std::min<qint64>(count, m_left) : count;
    if (m_source == Source::TextIndex)
        return nextCandidates(limit, failed);
    return readRows(u"record > ?2"_s, limit, failed);
}

std::vector<SameCategoryEntry> SameCategoryRows::nextCandidates(qint64 limit, bool& failed)
{
    // A few hundred record numbers at a time, written into the statement.
    constexpr std::size_t Checked = 2000;
    // Each group that succeeds moves m_after on. If a later group fails, the rows already
    // collected are dropped, so the old position must come back or the table read would skip them.
    const QString before = m_after;
    std::vector<SameCategoryEntry> page;
    while (qint64(page.size()) < limit && m_next < m_candidates.size()) {
        const std::size_t end = std::min(m_candidates.size(), m_next + Checked);
        QStringList records;
        for (std::size_t i = m_next; i < end; ++i)
            records << QString::number(m_candidates[i]);
        std::vector<SameCategoryEntry> found
            = readRows(u"record > ?2 AND record IN (%1)"_s.arg(records.join(u',')),
                limit - qint64(page.size()), failed);
        if (failed) {
            m_after = before;
            return {};
        }
        // If the candidates are 3, 7, 9, 12 and the page fills up at record 7, m_next becomes 2
        // and the next page starts checking at 9.
        page.insert(page.end(), std::make_move_iterator(found.begin()),
            std::make_move_iterator(found.end()));
        // A full page may end inside the checked ones: the next goes on after its last row.
        m_next = qint64(page.size()) < limit
            ? end
            : std::size_t(
                std::upper_bound(m_candidates.begin(), m_candidates.end(), m_after.toLongLong())
                - m_candidates.begin());
    }
    return page;
}

std::vector<SameCategoryEntry> SameCategoryRows::readRows(
    const QString& condition, qint64 limit, bool& failed)
{
    failed = false;
    // The category and the last record are bound as values; just the condition and the limit go
    // into the text. The condition must hold no percent placeholder of its own, as the second
    // arg() would fill it.
    Statement st = m_db.prepare(u"SELECT record, first, last, company, hprefix, home, mobile "
                                "FROM addresses WHERE category = ?1 AND %1 ORDER BY record "
                                "LIMIT %2"_s.arg(condition)
                                    .arg(limit),
        {m_category, m_after});
    std::vector<SameCategoryEntry> page;
    QString last = m_after;
    while (st.next()) {
        last = st.text(0);
        page.push_back(sameCategoryEntry(
            st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6)));
    }
    // Checked before m_after moves, so rows read ahead of a failure are discarded and the position
    // stays where it was.
    if (!st.isValid() || st.failed()) {
        m_error = st.errorText();
        failed = true;
        return {};
    }
    m_after = last;
    return page;
}

} // namespace quorvex
