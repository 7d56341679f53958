// SPDX-License-Identifier: GPL-3.0-or-later
// The address form's list of the records in its category, read in pages: always the rows of
// the plain query in record order, whether the search side file narrows them, is missing or
// breaks on the way.
#include "TestSupport.h"
#include "core/addresses/SameCategory.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/search/SearchIndex.h"

#include <gtest/gtest.h>
#include <memory>

using namespace quorvex;
using quorvex::test::TempFolder;
using Source = SameCategoryRows::Source;

namespace {

enum class SideFile
{
    Missing,
    Built,
    IndexBroken, // the text index gone after the build
    CountsBroken // the distinct values gone after the build
};

QStringList rowOf(const SameCategoryEntry& entry)
{
    return {entry.name, entry.home, entry.mobile};
}

class SameCategoryTest : public ::testing::Test
{
protected:
    void SetUp() override { open(); }

    // A new database file of 3000 rows.
    void open()
    {
        db = std::make_unique<Database>();
        folder = std::make_unique<TempFolder>();
        ASSERT_TRUE(OpenSystemDatabase(*db, folder->file("test.yvn")).ok);
        // 3000 rows, three in four of them "Family", the others spread over the rest; a
        // rare category near each end.
        const QStringList others{"family", "Zz", "", "Fam", "Club"};
        Transaction transaction(*db);
        for (int i = 0; i < 3000; ++i) {
            QString category = i % 4 ? QStringLiteral("Family") : others[(i / 4) % others.size()];
            if (i == 8 || i == 2996)
                category = "Rare club";
            else if (i == 1000)
                category = "50%_off";
            else if (i == 2000)
                category = "O'Neil's \"club\"";
            else if (i == 12)
                category = "Ab";
            const QString n = QString::number(i);
            if (i == 20) {
                ASSERT_TRUE(db->exec("INSERT INTO addresses(first) VALUES('no category')"));
                continue;
            }
            ASSERT_TRUE(db->exec("INSERT INTO addresses(first, last, company, category, hprefix, "
                                 "home, mobile) VALUES(?, ?, ?, ?, ?, ?, ?)",
                {i % 3 ? "First " + n : "", "Last " + n, i % 2 ? "Company " + n : "", category,
                    i % 5 ? "0" + n : "", "home " + n, "mobile " + n}));
        }
        ASSERT_TRUE(transaction.commit());
    }

    void prepare(SideFile sideFile)
    {
        if (sideFile == SideFile::Missing)
            return;
        ASSERT_TRUE(attachSearchIndex(*db));
        // Changes the side file follows after its build.
        ASSERT_TRUE(db->exec("UPDATE addresses SET category = 'Rare club' WHERE record = 101"));
        ASSERT_TRUE(db->exec("DELETE FROM addresses WHERE record IN (9, 14)"));
        ASSERT_TRUE(db->exec("INSERT INTO addresses(first, last, category) VALUES('New', "
                             "'Member', 'Rare club')"));
        if (sideFile == SideFile::IndexBroken) {
            ASSERT_TRUE(db->exec("DROP TABLE search.addresses_index"));
        }
        if (sideFile == SideFile::CountsBroken) {
            ASSERT_TRUE(db->exec("DROP TABLE search.addresses_values"));
        }
    }

    std::vector<QStringList> plainQuery(const QString& category)
    {
        Statement st = db->prepare("SELECT first,last,company,hprefix,home,mobile FROM addresses "
                                   "WHERE category=? ORDER BY record",
            {category});
        std::vector<QStringList> rows;
        while (st.next())
            rows.push_back(rowOf(sameCategoryEntry(
                st.text(0), st.text(1), st.text(2), st.text(3), st.text(4), st.text(5))));
        return rows;
    }

    // The whole list read in pages, and how it was read.
    std::pair<std::vector<QStringList>, Source> listed(const QString& category)
    {
        SameCategoryRows list(*db, category);
        std::vector<QStringList> rows;
        while (!list.atEnd())
            for (const SameCategoryEntry& entry : list.next(97))
                rows.push_back(rowOf(entry));
        EXPECT_EQ(list.error(), "");
        return {rows, list.source()};
    }

    // The database goes before its folder.
    std::unique_ptr<TempFolder> folder;
    std::unique_ptr<Database> db;
};

TEST_F(SameCategoryTest, ListsTheRowsOfThePlainQueryHoweverTheyAreRead)
{
    struct Case
    {
        const char* category;
        Source built; // how it is read with the side file built
    };
    const Case cases[] = {
        {"Family", Source::Table}, // more rows than the text index is asked for
        {"family", Source::Table}, // apart from "Family", whose rows are candidates too
        {"Club", Source::TextIndex}, // more rows than a page
        {"Rare club", Source::TextIndex},
        {"Fam", Source::Table}, // a part of "Family"
        {"50%_off", Source::TextIndex},
        {"O'Neil's \"club\"", Source::TextIndex},
        {"Zz", Source::Table}, // too short for the text index
        {"Ab", Source::Table},
        {"", Source::Table},
        {"Nobody", Source::Counted},
    };
    for (const SideFile sideFile :
        {SideFile::Missing, SideFile::Built, SideFile::IndexBroken, SideFile::CountsBroken}) {
        SCOPED_TRACE(int(sideFile));
        prepare(sideFile);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.category);
            const auto [rows, source] = listed(c.category);
            EXPECT_EQ(rows, plainQuery(c.category));
            const Source expected = sideFile == SideFile::Built                   ? c.built
                : sideFile == SideFile::IndexBroken && c.built == Source::Counted ? Source::Counted
                                                                                  : Source::Table;
            EXPECT_EQ(source, expected);
        }
        open();
    }
}

TEST_F(SameCategoryTest, ARareCategoryWithinACommonOneIsReadAlongTheTable)
{
    // Every three letters of "Rare club" are in each of more rows than are worth checking.
    ASSERT_TRUE(db->exec("INSERT INTO addresses(first, category) WITH RECURSIVE n(i) AS (SELECT "
                         "1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) SELECT 'Member ' || i, "
                         "'Rare clubs' FROM n"));
    prepare(SideFile::Built);
    const auto [rows, source] = listed("Rare club");
    EXPECT_EQ(source, Source::Table);
    EXPECT_EQ(rows, plainQuery("Rare club"));
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(SameCategoryTest, AnEntryNamesTheContactAndSpacesTheHomePrefix)
{
    EXPECT_EQ(rowOf(sameCategoryEntry("Ann", "Lee", "Acme", "03", "9555", "0412")),
        QStringList({"Ann Lee", "(03) - 9555", "0412"}));
    EXPECT_EQ(rowOf(sameCategoryEntry("Ann", "", "Acme", "", "9555", "")),
        QStringList({"Acme", "9555", ""}));
    EXPECT_EQ(
        rowOf(sameCategoryEntry("", "Lee", "", "", "", "")), QStringList({"<Blank>", "", ""}));
}

} // namespace
