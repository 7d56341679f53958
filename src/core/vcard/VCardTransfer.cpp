// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/VCardTransfer.h"

#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/files/RegularFile.h"
#include "core/files/WriteAll.h"
#include "core/pictures/PictureFiles.h"
#include "core/vcard/KnownAddresses.h"
#include "core/vcard/VCardParser.h"
#include "core/vcard/VCardWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Moves addresses between vCard text and the database. An import parses the bytes, opens a
// transaction, loads the stored addresses to match against, then skips, updates or inserts each
// card, and adds what it saved to the matcher so that later cards of the same file are compared
// with it. The preview matches in the same way but saves nothing. An export writes each address as
// it is read. Photo files lie outside the database transaction, so a scoped guard deletes the
// copied ones unless the commit succeeded.
constexpr qint64 MaxPhotoFileSize = 16 * 1024 * 1024;

const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

// The name a card is known by in the report.
QString cardName(const RecordValues& record, int number)
{
    const QString name = listedAddressName(record).trimmed();
    // The name goes in last, so a "%1" inside it is not taken for a placeholder.
    return name.isEmpty() ? u"Card %1"_s.arg(number) : u"Card %1 (%2)"_s.arg(number).arg(name);
}

// Removes the photos an import wrote when the import does not complete.
class WrittenPhotos
{
public:
    explicit WrittenPhotos(const QString& folder)
        : m_folder(folder)
    { }
    // Runs on every return from importVCards once the guard exists; after keep() the list is empty
    // and no file is removed.
    ~WrittenPhotos()
    {
        for (const QString& name : m_names)
            QFile::remove(QDir(m_folder).filePath(name));
    }
    // A copy would hold the same names, and its destructor would delete photos the first object
    // was told to keep.
    WrittenPhotos(const WrittenPhotos&) = delete;
    WrittenPhotos& operator=(const WrittenPhotos&) = delete;

    void add(const QString& name) { m_names << name; }
    void keep() { m_names.clear(); }

private:
    QString m_folder;
    QStringList m_names;
};

// The stored address with the fields the card holds, when any of them differs; nothing is
// emptied, as a card without a field says nothing about it.
std::optional<RecordValues> updatedAddress(const RecordValues& stored, AddressFromCard& card)
{
    // Starts from the stored values, so columns the card does not hold pass through unchanged, the
    // record number among them.
    RecordValues changed = stored;
    QStringList written;
    for (const QString& column : addresses().columns) {
        if (!card.heldColumns.contains(column))
            continue;
        const qsizetype i = addresses().columnIndex(column);
        if (card.record[i] != stored[i]) {
            changed[i] = card.record[i];
            written << column;
        }
    }
    if (written.isEmpty())
        return std::nullopt;
    // The caller hands heldColumns to updateRecord, so it is narrowed to the columns that differ.
    // When nothing differs it is left as it was.
    card.heldColumns = written;
    return changed;
}

} // namespace

QString VCardImport::summary(const QString& fileName) const
{
    if (!error.isEmpty())
        return fileName + u": "_s + error;
    if (cancelled)
        return fileName + u": the import was cancelled; nothing was imported."_s;
    QString text = u"%1: %2 new, %3 already present, %4 updated"_s.arg(fileName)
                       .arg(imported)
                       .arg(present)
                       .arg(updated);
    if (!skipped.isEmpty())
        text += u", %1 skipped: "_s.arg(skipped.size()) + skipped.join(u"; "_s);
    if (!remarks.isEmpty())
        text += u". Left out: "_s + remarks.join(u"; "_s);
    return text + u'.';
}

namespace {

// The bytes of a vCard file, or why they cannot be had.
QByteArray readVCardFile(const QString& path, QString& error)
{
    const FileBytes file = readRegularFile(path, MaxVCardFileSize, u"a vCard file"_s);
    if (!file.ok()) {
        error = u"The file "_s + file.reason; // the summary names the file
        return {};
    }
    return file.bytes;
}

} // namespace

VCardImport importVCardFile(Database& db, const QString& pictureFolder, const QString& path,
    const VCardProgress& progress, KnownCards known)
{
    VCardImport result;
    const QByteArray bytes = readVCardFile(path, result.error);
    // A file that could not be read ends here, before the database is touched.
    if (!result.error.isEmpty())
        return result;
    return importVCards(db, pictureFolder, bytes, progress, known);
}

VCardPreview previewVCardFile(Database& db, const QString& path)
{
    VCardPreview preview;
    QString error;
    const QByteArray bytes = readVCardFile(path, error);
    KnownAddresses stored(databaseIdentity(db));
    // The file error is tested first, so the stored addresses are not read for a file that failed.
    // Either failure gives a preview of zeros.
    if (!error.isEmpty() || !stored.read(db).isEmpty())
        return preview;
    const OwnUidTest isOwnUid = [&stored](const QString& uid) { return stored.isOwnUid(uid); };
    // The loop binds to a member of the returned temporary, which keeps the whole VCardFile alive
    // until the loop ends.
    for (const VCard& card : parseVCards(bytes).cards) {
        AddressFromCard address = addressFromCard(card, isOwnUid);
        if (const RecordValues* same = stored.find(address)) {
            ++preview.known;
            // Used only as a test here: the changed record is dropped, and the narrowed
            // heldColumns belong to this pass of the loop.
            if (updatedAddress(*same, address))
                ++preview.differing;
        } else {
            // Under a number no stored address has: a later card of the same contact is known.
            ++preview.fresh;
            // The first new card gets "-1", the second "-2".
            address.record[addresses().columnIndex(u"record"_s)] = QString::number(-preview.fresh);
            stored.add(address.record);
        }
    }
    return preview;
}

VCardImport importVCards(Database& db, const QString& pictureFolder, const QByteArray& bytes,
    const VCardProgress& progress, KnownCards known)
{
    VCardImport result;
    // Checked here too, as a caller can pass bytes that did not come through readVCardFile.
    if (bytes.size() > MaxVCardFileSize) {
        result.error = u"The file is larger than %1 MB and was not read."_s.arg(
            MaxVCardFileSize / (1024 * 1024));
        return result;
    }
    const VCardFile file = parseVCards(bytes);
    result.skipped = file.skipped;
    // Text that parses but yields no card is an error as well, so the loop below has at least one
    // card.
    if (!file.error.isEmpty() || file.cards.empty()) {
        result.error = file.error.isEmpty() ? u"The file holds no complete vCard."_s : file.error;
        return result;
    }

    // Begun only after parsing succeeded. Every return before commit() leaves the transaction
    // uncommitted.
    Transaction transaction(db);
    if (!transaction.isActive()) {
        result.error = db.lastError();
        return result;
    }
    KnownAddresses stored(ensureDatabaseIdentity(db));
    if (const QString error = stored.read(db); !error.isEmpty()) {
        result.error = error;
        return result;
    }
    const OwnUidTest isOwnUid = [&stored](const QString& uid) { return stored.isOwnUid(uid); };
    WrittenPhotos written(pictureFolder);
    const int total = int(file.cards.size());
    for (int i = 0; i < total; ++i) {
        // Called before each card with the number already done: three cards give 0, 1 and 2 of 3
        // here, and 3 of 3 after the loop.
        if (progress && !progress(i, total)) {
            // Clears the counts, remarks and records gathered so far, as none of them holds after
            // a cancelled import.
            result = {};
            result.cancelled = true;
            return result;
        }
        AddressFromCard address = addressFromCard(file.cards[std::size_t(i)], isOwnUid);
        const RecordValues* same = stored.find(address);
        // Decided before the photo is handled, so a known card that is skipped writes no picture
        // and leaves no remarks.
        if (same && known == KnownCards::Skip) {
            ++result.present;
            continue;
        }
        const QString name = cardName(address.record, i + 1);
        for (const QString& problem : address.problems)
            result.remarks << name + u": "_s + problem;
        if (address.photo) {
            // The photo is placed before the comparison because the file name it receives is the
            // value compared with the stored photo column.
            const PictureCopy placed = savePictureIntoFolder(
                address.photo->data, address.photo->fileName, pictureFolder);
            // A failed photo does not fail the card. The photo column is not marked as held here,
            // so this step gives an update no reason to replace the stored one.
            if (placed.result == PictureCopy::Result::Failed) {
                result.remarks << name
                        + u": its photo could not be written to the picture folder"_s;
            } else {
                // Only files copied by this import are listed for removal; a picture that was
                // already in the folder must outlive a cancelled import.
                if (placed.result == PictureCopy::Result::Copied)
                    written.add(placed.fileName);
                address.record[addresses().columnIndex(u"photo"_s)] = placed.fileName;
                address.heldColumns << u"photo"_s;
            }
        }
        if (same) {
            const std::optional<RecordValues> changed = updatedAddress(*same, address);
            if (!changed) {
                ++result.present;
                continue;
            }
            // The row to update is named by the stored record, not by the card. It is read before
            // stored.add below, after which "same" is not used again.
            const QString number = (*same)[addresses().columnIndex(u"record"_s)];
            const SaveResult saved
                = updateRecord(db, addresses(), *changed, address.heldColumns, number);
            if (!saved.ok) {
                // One failed save voids the whole import, so the result is emptied before the
                // error naming the card is set.
                result = {};
                result.error = name + u": "_s + saved.error;
                return result;
            }
            // A later card of the same contact is then compared with the updated fields, not the
            // old ones.
            stored.add(*changed);
            ++result.updated;
            continue;
        }
        const SaveResult saved = insertRecord(db, addresses(), address.record);
        if (!saved.ok) {
            result = {};
            result.error = name + u": "_s + saved.error;
            return result;
        }
        // The number given by the insert must be in the record before it is added: a later card
        // that matches it takes the number from there for its update.
        address.record[addresses().columnIndex(u"record"_s)] = saved.record;
        stored.add(address.record);
        // Moved from last, once the matcher has been given the record.
        result.records.push_back(std::move(address.record));
    }
    // The last chance to cancel, with every card done but nothing committed.
    if (progress && !progress(total, total)) {
        result = {};
        result.cancelled = true;
        return result;
    }
    if (!transaction.commit()) {
        result = {};
        result.error = db.lastError();
        return result;
    }
    // Must follow the commit: done earlier, a failing commit would leave the copied photos behind
    // without their addresses.
    written.keep();
    result.imported = int(result.records.size());
    return result;
}

VCardExport exportVCards(Database& db, const QString& pictureFolder, QIODevice& out,
    VCardVersion version, const std::optional<QString>& category)
{
    VCardExport result;
    const quint32 identity = ensureDatabaseIdentity(db);
    // The UIDs already written in this export. Of two addresses that kept the same UID, the first
    // is written with it and the second with one made from its own record number.
    QSet<QString> given;
    const QString readError = forEachAddress(db, category, [&](const RecordValues& record) {
        QByteArray photo;
        if (const QString name = record[addresses().columnIndex(u"photo"_s)]; !name.isEmpty()) {
            const QString file = QDir(pictureFolder).filePath(safePictureFileName(name));
            photo = readRegularFile(file, MaxPhotoFileSize, u"a photo"_s).bytes;
        }
        QString uid = addressUid(record, identity);
        if (given.contains(uid)) // a card kept twice: the later address is a contact of its own
            uid = recordUid(identity, RecordKind::Address,
                record[addresses().columnIndex(u"record"_s)].toLongLong());
        given.insert(uid);
        const QByteArray text = writeVCard(cardFromAddress(record, photo, version, uid));
        // Ends this address before it is counted, so "exported" holds only cards whose text was
        // written.
        if (!writeAll(out, text)) {
            result.error = out.errorString();
            return false;
        }
        ++result.exported;
        return true;
    });
    // A write error noted inside the callback takes precedence over the error of the read.
    if (result.error.isEmpty())
        result.error = readError;
    return result;
}

VCardExport exportVCardFile(Database& db, const QString& pictureFolder, const QString& path,
    VCardVersion version, const std::optional<QString>& category)
{
    // QSaveFile writes to a temporary file; a return without commit() discards it and leaves an
    // existing file at the path untouched.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {0, file.errorString()};
    VCardExport result = exportVCards(db, pictureFolder, file, version, category);
    if (!result.error.isEmpty())
        return result;
    // The count stays set when this fails, so a caller has to look at the error first.
    if (!file.commit())
        result.error = file.errorString();
    return result;
}

} // namespace quorvex
