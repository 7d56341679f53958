// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/NameFormats.h"

namespace quorvex {

QStringList displayFormats()
{
    return {QStringLiteral("Company Name"), QStringLiteral("First Middle Last"),
        QStringLiteral("First Last"), QStringLiteral("Last, First Middle"),
        QStringLiteral("Last, First"), QStringLiteral("Title First Middle Last"),
        QStringLiteral("Title First Last"), QStringLiteral("Title Last, First Middle"),
        QStringLiteral("Title Last, First")};
}

QString composeDisplayName(const QString& format, const NameParts& p)
{
    // Separators stay even around empty parts, and nothing is trimmed: the list and the
    // address form must show the very same text.
    const QString space = QStringLiteral(" ");
    const QString comma = QStringLiteral(", ");
    if (format == QLatin1String("Company Name"))
        return p.company;
    if (format == QLatin1String("First Middle Last"))
        return p.first + space + p.middle + space + p.last;
    if (format == QLatin1String("First Last"))
        return p.first + space + p.last;
    if (format == QLatin1String("Last, First Middle"))
        return p.last + comma + p.first + space + p.middle;
    if (format == QLatin1String("Last, First"))
        return p.last + comma + p.first;
    if (format == QLatin1String("Title First Middle Last"))
        return p.title + space + p.first + space + p.middle + space + p.last;
    if (format == QLatin1String("Title First Last"))
        return p.title + space + p.first + space + p.last;
    // In the two "Title Last, ..." formats the comma follows the title.
    if (format == QLatin1String("Title Last, First Middle"))
        return p.title + comma + p.last + space + p.first + space + p.middle;
    if (format == QLatin1String("Title Last, First"))
        return p.title + comma + p.last + space + p.first;
    return {};
}

} // namespace quorvex
