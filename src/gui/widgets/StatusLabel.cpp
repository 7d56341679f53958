// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/StatusLabel.h"

#include "core/lending/LoanStatus.h"
#include "gui/widgets/ThemeColours.h"

#include <QLabel>
#include <QPalette>

namespace quorvex {

// Writes a loan status as a coloured word and reads the code back from that word, so the label's
// text must not be decorated.
void SetFormLoanStatusField(const QString& code, QLabel* label)
{
    label->setText(loanStatusWord(code));
    setThemedTextColour(label, loanStatusColour(code));
}

QString formLoanStatusCode(const QLabel* label)
{
    return loanStatusCode(label->text());
}

} // namespace quorvex
