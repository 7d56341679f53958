// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lending/LoanRules.h"
#include "core/lending/LoanStatus.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Checks the lending rules as plain calls on text and dates, with no database behind them. A
// loan's status follows from its due date, its return date and a given day, and a type text
// selects the table an item is lent from. Borrower names are joined from parts and split again,
// and the reminder is built from those same texts.
TEST(LoanRules, StatusComesFromTheDatesComparedAsDates)
{
    // The day is passed in, so the results do not change with the clock. Date texts are day first:
    // 05/03/2009 is this very day.
    const QDate today(2009, 3, 5);
    struct Case
    {
        const char* due;
        const char* returned;
        QString code;
    };
    const Case cases[] = {
        {"", "", LoanStatus::Available},
        {"", "01/03/2009", LoanStatus::Available}, // no due date, whatever else is set
        {"05/03/2009", "", LoanStatus::OnLoan}, // due today
        {"04/03/2009", "", LoanStatus::OverDue}, // due yesterday
        {"04/03/2009", "10/03/2009", LoanStatus::Returned},
        // As texts "01/04/2009" sorts before "05/03/2009"; as dates it is a month later.
        {"01/04/2009", "", LoanStatus::OnLoan},
        {"28/02/2010", "", LoanStatus::OnLoan},
        {"31/12/2008", "", LoanStatus::OverDue},
        {"not a date", "", LoanStatus::OnLoan},
    };
    // A due text that is no date counts as on loan, since nothing shows it to be late.
    for (const Case& c : cases)
        EXPECT_EQ(loanStatusFor(c.due, c.returned, today), c.code) << c.due << " " << c.returned;
}

TEST(LoanRules, OnlyTheThreeItemTablesAreLentItemTables)
{
    EXPECT_EQ(lentItemTable("books"), TableId::Books);
    EXPECT_EQ(lentItemTable("gadgets"), TableId::Gadgets);
    EXPECT_EQ(lentItemTable("inventory"), TableId::Inventory);
    // The match is exact, capitals included, and an unlisted type gives an empty optional.
    for (const char* type : {"", "Books", "addresses", "lending", "books; DROP TABLE books"})
        EXPECT_FALSE(lentItemTable(type).has_value()) << type;
}

TEST(LoanRules, BorrowerNamesAreBuiltAndSplitByBlanks)
{
    EXPECT_EQ(borrowerDisplayName("Ann", "", "Lee"), "Ann Lee");
    EXPECT_EQ(borrowerDisplayName("Ann", "May", "Lee"), "Ann May Lee");
    // First and last name are both required; the middle one may be empty and then adds no second
    // blank.
    EXPECT_EQ(borrowerDisplayName("Ann", "May", ""), "");
    EXPECT_EQ(borrowerDisplayName("", "", "Lee"), "");

    const auto two = splitBorrowerName("Ann O'Lee");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->first, "Ann");
    EXPECT_EQ(two->middle, "");
    EXPECT_EQ(two->last, "O'Lee");
    const auto three = splitBorrowerName("Ann May Lee");
    ASSERT_TRUE(three);
    EXPECT_EQ(three->middle, "May");
    // Two or three parts are accepted, and a doubled or leading blank is refused, not skipped.
    for (const char* text : {"", "Ann", "Ann  Lee", "Mary Ann May Lee", " Ann Lee"})
        EXPECT_FALSE(splitBorrowerName(text).has_value()) << text;
}

TEST(LoanRules, TheReminderBodyKeepsEmptyParenthesesForMissingDates)
{
    EXPECT_EQ(followUpSubject("Tom's 📚"), "Please return (Tom's 📚)");
    EXPECT_EQ(followUpBody("Ann Lee", "", "books", "Tom's 📚", ""),
        "Dear Ann Lee, On this date (), You borrowed the following item out of my (books) "
        "category called (Tom's 📚) and it was due back on () as we had both agreed. Would you "
        "please return it promptly?. It would be greatly appreciated.");
}
