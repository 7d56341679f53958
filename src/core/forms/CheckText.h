// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

// The text a check box stores: "1" when checked, "0" when not.
inline QString checkText(bool checked)
{
    return checked ? QStringLiteral("1") : QStringLiteral("0");
}

// A stored check-box flag checks the box when it reads as a number other than 0.
inline bool checkedFromText(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok && value != 0;
}

} // namespace quorvex
