// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/SameCategory.h"

#include "core/db/Database.h"

namespace quorvex {

using namespace Qt::StringLiterals;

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

SameCategoryList sameCategoryList(const Database& db, const QString& category)
{
    SameCategoryList list;
    Statement st = db.prepare(
        u"SELECT first,last,company,hprefix,home,mobile FROM addresses WHERE category=?"_s,
        {category});
    while (st.next())
        list.entries.push_back(sameCategoryEntry(
            st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5)));
    if (!st.isValid() || st.failed())
        list.error = st.errorText();
    return list;
}

} // namespace quorvex
