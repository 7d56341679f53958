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
    m_source = Source::Table;
    const SearchIndexUse use
        = isSearchIndexAttached(m_db) ? searchIndexUseFor(m_db, addresses()) : SearchIndexUse::Scan;
    if (use == SearchIndexUse::Scan)
        return;
    const std::optional<qint64> uses
        = DistinctValues::uses(m_db, addresses(), Category, m_category);
    if (!uses)
        return;
    m_left = *uses;
    if (m_left == 0)
        m_source = Source::Counted;
    else if (use == SearchIndexUse::Indexed && m_left <= MostIndexedRows
        && !searchIndexCandidates(addresses(), {Category}, m_category, 3).sql.isEmpty())
        m_source = Source::TextIndex;
}

std::vector<SameCategoryEntry> SameCategoryRows::next(int count)
{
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
    m_atEnd = qsizetype(page.size()) < count || m_left == 0;
    return page;
}

std::vector<SameCategoryEntry> SameCategoryRows::nextPage(int count, bool& failed)
{
    failed = false;
    // Counted rows: the page stops at the last one instead of reading on to the table's end.
    const qint64 limit = m_left >= 0 ? std::min<qint64>(count, m_left) : count;
    QString sql = u"SELECT record, first, last, company, hprefix, home, mobile FROM addresses "
                  "WHERE category = ?1 AND record > ?2"_s;
    QStringList values{m_category, m_after};
    if (m_source == Source::TextIndex) {
        const IndexCandidates candidates
            = searchIndexCandidates(addresses(), {Category}, m_category, 3);
        sql += u" AND record IN ("_s + candidates.sql + u')';
        values << candidates.values;
    }
    sql += u" ORDER BY record LIMIT "_s + QString::number(limit);
    Statement st = m_db.prepare(sql, values);
    std::vector<SameCategoryEntry> page;
    QString last = m_after;
    while (st.next()) {
        last = st.text(0);
        page.push_back(sameCategoryEntry(
            st.text(1), st.text(2), st.text(3), st.text(4), st.text(5), st.text(6)));
    }
    if (!st.isValid() || st.failed()) {
        m_error = st.errorText();
        failed = true;
        return {};
    }
    m_after = last;
    return page;
}

} // namespace quorvex
