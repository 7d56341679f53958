// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/lending/LoanStatus.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Checks the mapping between stored loan codes, the words shown for them and their colours. Each
// known code is taken to its word and colour, and the word back to the code. Input outside the
// table falls back to Available, whose code is the empty text.
TEST(LoanStatus, CodesWordsAndColours)
{
    struct Case
    {
        const char* code;
        const char* word;
        QColor colour;
    };
    const Case cases[]
        = {{"", "Available", QColor(66, 127, 73)}, {"1", "On Loan", QColor(15, 108, 183)},
            {"2", "Returned", QColor(202, 9, 25)}, {"3", "OverDue", QColor(144, 53, 83)}};
    for (const Case& c : cases) {
        EXPECT_EQ(loanStatusWord(c.code), c.word);
        EXPECT_EQ(loanStatusColour(c.code), c.colour) << c.code;
        EXPECT_EQ(loanStatusCode(c.word), c.code);
    }
}

TEST(LoanStatus, UnknownCodesShowAsAvailableAndUnknownWordsSaveAsAvailable)
{
    for (const char* code : {"4", "0", " 1", "x"}) {
        EXPECT_EQ(loanStatusWord(code), "Available") << code;
        EXPECT_EQ(loanStatusColour(code), QColor(66, 127, 73));
    }
    // Words are matched with exact capitals: "Overdue" is not "OverDue", so it gives the empty
    // code.
    for (const char* word : {"", "on loan", "Overdue", "1"})
        EXPECT_EQ(loanStatusCode(word), "") << word;
}
