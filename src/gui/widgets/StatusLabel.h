// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QLabel;

namespace quorvex {

// SetFormLoanStatusField: shows the word of a loan status code in its colour.
void SetFormLoanStatusField(const QString& code, QLabel* label);
// The code of the word a status label shows; any other text (an empty label) is the empty
// code.
QString formLoanStatusCode(const QLabel* label);

} // namespace quorvex
