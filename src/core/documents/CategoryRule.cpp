// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/CategoryRule.h"

#include "core/prefs/Preferences.h"

#include <QStringList>

namespace quorvex {

// Derives a document's category, subcategory and owner from its folder and the preferences;
// nullopt means that no rule applies.
std::optional<DocumentCategories> categoriesFor(const QString& baseDir, const QString& directory)
{
    const QChar slash = QLatin1Char('/');
    const qsizetype baseDepth = baseDir.count(slash);
    const qsizetype depth = directory.count(slash);
    // With base "/data/docs/" (3 slashes), "/data/docs/Bills/" has 4, so fields[3], "Bills", is
    // the category; "/data/docs/Bills/2024/" has 5 and adds fields[4], "2024", as subcategory.
    const QStringList fields = directory.split(slash);
    // Fields count from 1 in the rule: field n is fields[n - 1].
    if (depth == baseDepth + 1)
        return DocumentCategories{fields.value(baseDepth), std::nullopt};
    if (depth == baseDepth + 2)
        return DocumentCategories{fields.value(baseDepth), fields.value(baseDepth + 1)};
    // The base folder itself and folders three or more levels down get no category.
    return std::nullopt;
}

std::optional<DocumentCategories> categoriesFor(const Preferences& prefs, const QString& directory)
{
    if (prefs.baseDocumentDir.isEmpty() || prefs.useBaseForCategories != 1)
        return std::nullopt;
    return categoriesFor(prefs.baseDocumentDir, directory);
}

std::optional<QString> importOwner(const Preferences& prefs)
{
    if (prefs.baseOwnerName.isEmpty() || prefs.useBaseOwner != 1)
        return std::nullopt;
    return prefs.baseOwnerName;
}

} // namespace quorvex
