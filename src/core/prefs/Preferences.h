// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"

#include <QString>
#include <array>

namespace quorvex {

// The working copies of the preferences file's values. Windows change them during the run;
// nothing reaches the file until SavePreferencesFile.
struct Preferences
{
    // "Program Options"
    int toolBarOn = 0;
    int toolTipsOn = 0;
    int fadingOn = 0;
    int snapOn = 0;
    QString backupOnExit;
    QString lastTable;
    QString lastPictureDir;
    QString lastNoteDir;
    std::array<QString, TableCount> lastSearch; // indexed by TableId
    // Absent from the default file (absent means 0); 1 adds the pictures to every backup.
    int backupPicturesToo = 0;

    // "Document Options"
    QString baseDocumentDir;
    int useBaseForCategories = 0;
    QString baseOwnerName;
    int useBaseOwner = 0;

    // "Web Services": absent from the default file; an absent or empty key means the default.
    QString webSearchHost = QStringLiteral("https://www.google.com");
    // BookServiceUrl: the book service's request address, the ISBN follows it directly.
    QString bookServiceUrl = QStringLiteral("https://www.isfdb.org/cgi-bin/rest/getpub.cgi?");
    QString booksellerHost = QStringLiteral("https://www.amazon.com");

    QString& lastSearchFor(TableId id) { return lastSearch[std::size_t(id)]; }
    const QString& lastSearchFor(TableId id) const { return lastSearch[std::size_t(id)]; }
};

} // namespace quorvex
