// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// The parts an address name is composed from.
struct NameParts
{
    QString title;
    QString first;
    QString middle;
    QString last;
    QString company;
};

// The ten display formats in the order of the address form's list (after its empty entry).
QStringList displayFormats();

// The name a display format composes. Empty parts keep their separators; an empty or
// unknown format composes the empty text.
QString composeDisplayName(const QString& format, const NameParts& parts);

} // namespace quorvex
