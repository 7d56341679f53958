#pragma once

#include "forms/RecordSql.h"
#include "vcard/AddressCard.h"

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

struct VCardImport
{
    int imported = 0;
    QStringList skipped; // the cards left out, each with its reason
    QStringList remarks; // what was left out of cards that were imported
    QString error; // nothing was imported, and why
    bool cancelled = false; // the user stopped it; nothing was imported
    std::vector<RecordValues> records; // the stored records, with their record numbers

    // One line for the status bar or the terminal.
    QString summary(const QString& fileName) const;
};

// Stores every card of a vCard file as a new address in one transaction: all or nothing. A
// card's photo goes into the picture folder under a safe, free name (the same picture
// already there is reused); photos written by an import that does not complete are removed.
VCardImport importVCardFile(Database& db, const QString& pictureFolder, const QString& path,
    const VCardProgress& progress = {});
VCardImport importVCards(Database& db, const QString& pictureFolder, const QByteArray& bytes,
    const VCardProgress& progress = {});

struct VCardExport
{
    int exported = 0;
    QString error;
};

// Writes the addresses (of one category when given), in record order, as vCards; a photo
// is read from the picture folder.
VCardExport exportVCards(const Database& db, const QString& pictureFolder, QIODevice& out,
    VCardVersion version, const std::optional<QString>& category = std::nullopt);
// The same into a file, which is replaced only when everything was written.
VCardExport exportVCardFile(const Database& db, const QString& pictureFolder, const QString& path,
    VCardVersion version, const std::optional<QString>& category = std::nullopt);

} // namespace quorvex
