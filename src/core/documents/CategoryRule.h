// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <optional>

namespace quorvex {

struct Preferences;

struct DocumentCategories
{
    QString category;
    std::optional<QString> subcategory; // absent: the subcategory is left as it is
};

// The category rule: a document one folder below the base folder takes that folder's name as
// its category, one two folders below takes both names as category and subcategory. Only
// depths are compared (by counting "/"), not whether the folder lies under the base.
std::optional<DocumentCategories> categoriesFor(const QString& baseDir, const QString& directory);

// The rule as the "Document Options" switch it on: nothing while it is off or the base is empty.
std::optional<DocumentCategories> categoriesFor(const Preferences& prefs, const QString& directory);

// The owner imported documents get: the base owner name when it is set and switched on.
std::optional<QString> importOwner(const Preferences& prefs);

} // namespace quorvex
