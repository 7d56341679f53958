// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/forms/DocLinks.h"

namespace quorvex {

QStringList splitDocLink(const QString& doclink)
{
    // Every piece is kept, empty ones too: the caller looks each up and skips what names
    // no document.
    return doclink.split(QLatin1Char('|'));
}

QString joinDocLink(const QStringList& records)
{
    return records.join(QLatin1Char('|'));
}

QString documentFilePath(const QString& directory, const QString& fileName)
{
    return directory + fileName;
}

} // namespace quorvex
