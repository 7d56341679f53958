/*
 * Shows a loan status code as a coloured word and turns the word back into the code, so the
 * label's text itself carries the status.
 */
#include "widgets/StatusLabel.h"

#include "lending/LoanStatus.h"

#include <QLabel>
#include <QPalette>

namespace quorvex {

void SetFormLoanStatusField(const QString& code, QLabel* label)
{
    label->setText(loanStatusWord(code));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, loanStatusColour(code));
    label->setPalette(palette);
}

QString formLoanStatusCode(const QLabel* label)
{
    return loanStatusCode(label->text());
}

} // namespace quorvex
