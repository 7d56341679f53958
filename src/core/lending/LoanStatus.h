// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QString>

namespace quorvex {

// The loan status codes kept in the `status` column of books, gadgets, inventory and
// lending, with the word and colour the forms show for each.
namespace LoanStatus {
inline const QString Available = QString();
inline const QString OnLoan = QStringLiteral("1");
inline const QString Returned = QStringLiteral("2");
inline const QString OverDue = QStringLiteral("3");
} // namespace LoanStatus

// The word of a code; any unknown code reads as "Available".
QString loanStatusWord(const QString& code);
// The label colour of a code; unknown codes take the colour of "Available".
QColor loanStatusColour(const QString& code);
// The code of a word shown in a status label; any other text is the empty code.
QString loanStatusCode(const QString& word);

} // namespace quorvex
