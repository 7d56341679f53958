// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"
#include "core/vcard/AddressCard.h"
#include "core/vcard/VCardTransfer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvex {

class Database;
struct AppPaths;

// "export-vcard FILE [--category C] [--vcard-version 3.0|4.0]" and
// "import-vcard FILE [--update]".
struct VCardRequest
{
    bool import = false;
    QString file;
    std::optional<QString> category;
    VCardVersion version = VCardVersion::V40;
    KnownCards known = KnownCards::Skip; // what an import does with the cards it knows
    QString error; // what is wrong with the arguments
};

VCardRequest parseVCardArguments(bool import, const QStringList& arguments);

// Runs the export or import on the program's database and says how it went: for an import,
// first each card skipped and each part of a card left out, then the summary, which is an
// error unless every card went in whole.
QList<StatusMessage> runVCardRequest(
    Database& db, const AppPaths& paths, const VCardRequest& request);

} // namespace quorvex
