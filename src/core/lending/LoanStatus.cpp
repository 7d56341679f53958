// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/lending/LoanStatus.h"

#include <array>

namespace quorvex {

namespace {

// Maps each loan status code to its word and colour through one fixed table, which the three
// lookups search from the top. The codes here must stay equal to the LoanStatus constants.
struct StatusEntry
{
    const char* code;
    const char* word;
    QColor colour;
};

const std::array<StatusEntry, 4>& entries()
{
    // Built on the first call and shared by later ones, so references into it stay valid.
    static const std::array<StatusEntry, 4> table{{
        {"", "Available", QColor(66, 127, 73)},
        {"1", "On Loan", QColor(15, 108, 183)},
        {"2", "Returned", QColor(202, 9, 25)},
        {"3", "OverDue", QColor(144, 53, 83)},
    }};
    return table;
}

const StatusEntry& entryForCode(const QString& code)
{
    for (const StatusEntry& entry : entries())
        if (code == QLatin1String(entry.code))
            return entry;
    // Unknown codes fall back to the first entry, so "Available" has to stay at the top.
    return entries().front();
}

} // namespace

QString loanStatusWord(const QString& code)
{
    return QString::fromLatin1(entryForCode(code).word);
}

QColor loanStatusColour(const QString& code)
{
    return entryForCode(code).colour;
}

QString loanStatusCode(const QString& word)
{
    for (const StatusEntry& entry : entries())
        if (word == QLatin1String(entry.word))
            return QString::fromLatin1(entry.code);
    return {};
}

} // namespace quorvex
