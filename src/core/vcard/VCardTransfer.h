// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/vcard/AddressCard.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace quorvex {

class Database;

// Files larger than this are not read as vCards.
inline constexpr qint64 MaxVCardFileSize = 32 * 1024 * 1024;

// Told the number of cards done and the number of cards; returning false cancels.
using VCardProgress = std::function<bool(int done, int total)>;

// What an import does with a card the database already has (KnownAddresses).
enum class KnownCards
{
    Skip,
    Update, // replace the fields the card holds; nothing is emptied
};

struct VCardImport
{
    int imported = 0; // new addresses
    int present = 0; // known cards left as they were
    int updated = 0; // known cards whose fields were replaced
    QStringList skipped; // the cards left out, each with its reason
    QStringList remarks; // what was left out of cards that were imported
    QString error; // nothing was imported, and why
    bool cancelled = false; // the user stopped it; nothing was imported
    std::vector<RecordValues> records; // the new records, with their record numbers

    // One line for the status bar or the terminal.
    QString summary(const QString& fileName) const;
};

// Stores every card of a vCard file that the database does not know as a new address, and
// skips or updates the known ones, in one transaction: all or nothing. A card's photo goes
// into the picture folder under a safe, free name (the same picture already there is
// reused); photos written by an import that does not complete are removed.
VCardImport importVCardFile(Database& db, const QString& pictureFolder, const QString& path,
    const VCardProgress& progress = {}, KnownCards known = KnownCards::Skip);
VCardImport importVCards(Database& db, const QString& pictureFolder, const QByteArray& bytes,
    const VCardProgress& progress = {}, KnownCards known = KnownCards::Skip);

// What importing a file would find, without writing anything: the cards that are new, the
// known ones, and the known ones with fields that differ (nothing for a file that cannot be
// read; the import then says why).
struct VCardPreview
{
    int fresh = 0;
    int known = 0;
    int differing = 0;
};
VCardPreview previewVCardFile(Database& db, const QString& path);

struct VCardExport
{
    int exported = 0;
    QString error;
};

// Writes the addresses (of one category when given), in record order, as vCards, each with
// its UID (addressUid; one card only where two addresses kept the same); a photo is read
// from the picture folder.
VCardExport exportVCards(Database& db, const QString& pictureFolder, QIODevice& out,
    VCardVersion version, const std::optional<QString>& category = std::nullopt);
// The same into a file, which is replaced only when everything was written.
VCardExport exportVCardFile(Database& db, const QString& pictureFolder, const QString& path,
    VCardVersion version, const std::optional<QString>& category = std::nullopt);

} // namespace quorvex
