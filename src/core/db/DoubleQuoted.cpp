// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/db/DoubleQuoted.h"

namespace quorvex {

// Doubles the inner quotes before adding the outer pair: a"b becomes "a""b".
QString doubleQuoted(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + doubled + QLatin1Char('"');
}

} // namespace quorvex
