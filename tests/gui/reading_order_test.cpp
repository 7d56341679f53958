// SPDX-License-Identifier: GPL-3.0-or-later
// Lists, column sorts and pick lists put names in the order people of the user's locale read
// them: case aside, accents with their letters where the language says so, numbers by value,
// whether the list is sorted by scanning or read along the sort keys kept beside the search
// index, which are made anew when the locale changes.
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/DistinctValueList.h"
#include "core/search/ListRecords.h"
#include "core/search/SearchIndex.h"
#include "core/text/ListCollation.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace quorvex;

namespace {

// Saved in this order, which is none of the expected ones.
const QStringList Names{"Zeta", "Item 10", "Örjan", "Simon Perreault", "Åsa", "émile", "ängel",
    "Apfel", "margaret ann O'brien-smith", "Nora", "Äpfel", "Oskar", "Ñuñez", "Emil", "The Hobbit",
    "Item 2"};

// German and English readers put a letter with marks beside the plain letter; Swedish ones
// put å, ä and ö after z, but é and ñ with e and n.
const QStringList WithTheirLetters{"ängel", "Apfel", "Äpfel", "Åsa", "Emil", "émile", "Item 2",
    "Item 10", "margaret ann O'brien-smith", "Nora", "Ñuñez", "Örjan", "Oskar", "Simon Perreault",
    "The Hobbit", "Zeta"};
const QStringList Swedish{"Apfel", "Emil", "émile", "Item 2", "Item 10",
    "margaret ann O'brien-smith", "Nora", "Ñuñez", "Oskar", "Simon Perreault", "The Hobbit", "Zeta",
    "Åsa", "ängel", "Äpfel", "Örjan"};

struct LocaleCase
{
    const char* locale;
    QStringList expected;
};

// The book titles of a list query's records, in its order.
QStringList listed(Database& db, const SqlQuery& query, const QMap<qint64, QString>& titles)
{
    const ListRecords found = collectListRecords(db, tableInfo(TableId::Books), query, {});
    EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
    QStringList out;
    for (const qint64 record : found.records)
        out << titles.value(record);
    return out;
}

class ReadingOrder : public ::testing::Test
{
protected:
    ~ReadingOrder() override { QLocale::setDefault(m_locale); }

private:
    QLocale m_locale;
};

} // namespace

TEST_F(ReadingOrder, ListsColumnSortsAndPickListsFollowTheLocale)
{
    test::TempFolder folder;
    const QString file = folder.file("names.yvn");
    QMap<qint64, QString> titles;
    {
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
        // Each name is a title and a publisher; titles twice in other cases, for the ties.
        for (const QString& name : Names) {
            ASSERT_TRUE(db.exec("INSERT INTO books(title, publisher) VALUES(?, ?)", {name, name}));
            titles.insert(db.lastInsertRowId().toLongLong(), name);
        }
    }
    const TableInfo& books = tableInfo(TableId::Books);
    const ListOrder byPublisher{2, false};
    const LocaleCase cases[]
        = {{"de_DE", WithTheirLetters}, {"en_AU", WithTheirLetters}, {"sv_SE", Swedish}};
    // One file for all three: the side file's keys of the locale before are made anew.
    for (const LocaleCase& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, file).ok);

        // Sorted by scanning: the table's own order and a column title's.
        EXPECT_EQ(listed(db, listRecordsQuery(books, 0, "Sounds like", ""), titles), c.expected);
        EXPECT_EQ(listed(db, listRecordsQuery(books, 0, "Sounds like", "", byPublisher), titles),
            c.expected);
        // Read along the kept sort keys, both ways.
        ASSERT_TRUE(attachSearchIndex(db));
        ASSERT_EQ(searchIndexUseFor(db, books), SearchIndexUse::Indexed);
        EXPECT_EQ(
            listed(db, listRecordsQuery(books, 0, "Sounds like", "", {}, SearchIndexUse::Indexed),
                titles),
            c.expected);
        EXPECT_EQ(
            listed(db,
                listRecordsQuery(books, 0, "Sounds like", "", byPublisher, SearchIndexUse::Indexed),
                titles),
            c.expected);
        QStringList reversed = c.expected;
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(listed(db,
                      listRecordsQuery(
                          books, 0, "Sounds like", "", ListOrder{2, true}, SearchIndexUse::Indexed),
                      titles),
            reversed);
        detachSearchIndex(db);

        // A pick list of the values a column holds.
        DistinctValueList values(db, books, "publisher");
        EXPECT_EQ(values.next(1000), c.expected);
    }
}

TEST_F(ReadingOrder, CaseMakesNoDifferenceAccentsComeAfterTheirLettersAndTiesGoBySaving)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::Australia));
    const ListCollator reading;
    struct Pair
    {
        const char* first;
        const char* second;
        int order;
    };
    const Pair pairs[] = {
        {"apple", "Apple", 0}, {"STRASSE", "straße", -1}, // ß reads as ss, just after it
        {"straße", "Strasser", -1}, {"Emile", "Émile", -1}, {"Émile", "Emilia", -1},
        {"Item 9", "Item 10", -1}, {"-5", "5", -1}, {"", "a", -1},
        {"İi", "ii", 1}, // a dotted capital I is an i with a mark
        {"ıi", "Iİ", 1}, // a dotless i is a letter of its own, after i
        {"Øre", "Ore", 1}, {"Nguyễn", "Nguyen", 1},
        {"The Hobbit", "Hobbit", 1}, // a leading article is part of the title
    };
    for (const Pair& p : pairs) {
        const QString a = QString::fromUtf8(p.first), b = QString::fromUtf8(p.second);
        EXPECT_EQ(reading.compare(a, b), p.order) << p.first << " / " << p.second;
        const int byKey = reading.sortKey(a).compare(reading.sortKey(b));
        EXPECT_EQ(byKey < 0 ? -1 : byKey > 0 ? 1 : 0, p.order) << p.first << " / " << p.second;
    }

    // Rows that read alike come in the order they were saved in, either way.
    test::TempFolder folder;
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("ties.yvn")).ok);
    for (const char* title : {"b", "A", "a", "B", "a"})
        ASSERT_TRUE(db.exec("INSERT INTO books(title) VALUES(?)", {QString::fromLatin1(title)}));
    const TableInfo& books = tableInfo(TableId::Books);
    for (const SearchIndexUse use : {SearchIndexUse::Scan, SearchIndexUse::Indexed}) {
        if (use == SearchIndexUse::Indexed) {
            ASSERT_TRUE(attachSearchIndex(db));
        }
        const auto up = collectListRecords(
            db, books, listRecordsQuery(books, 0, "Sounds like", "", {0, false}, use), {});
        EXPECT_EQ(up.records, (std::vector<qint64>{2, 3, 5, 1, 4}));
        const auto down = collectListRecords(
            db, books, listRecordsQuery(books, 0, "Sounds like", "", {0, true}, use), {});
        EXPECT_EQ(down.records, (std::vector<qint64>{4, 1, 5, 3, 2}));
    }
}
