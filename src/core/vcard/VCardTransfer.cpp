#include "vcard/VCardTransfer.h"

#include "catalog/TableCatalog.h"
#include "db/Database.h"
#include "files/RegularFile.h"
#include "pictures/PictureFiles.h"
#include "vcard/VCardParser.h"
#include "vcard/VCardWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 MaxPhotoFileSize = 16 * 1024 * 1024;

const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

// The name a card is known by in the report.
QString cardName(const RecordValues& record, int number)
{
    const QString name = listedAddressName(record).trimmed();
    return name.isEmpty() ? u"Card %1"_s.arg(number) : u"Card %1 (%2)"_s.arg(number).arg(name);
}

// Removes the photos an import wrote when the import does not complete.
class WrittenPhotos
{
public:
    explicit WrittenPhotos(const QString& folder)
        : m_folder(folder)
    { }
    ~WrittenPhotos()
    {
        for (const QString& name : m_names)
            QFile::remove(QDir(m_folder).filePath(name));
    }
    WrittenPhotos(const WrittenPhotos&) = delete;
    WrittenPhotos& operator=(const WrittenPhotos&) = delete;

    void add(const QString& name) { m_names << name; }
    void keep() { m_names.clear(); }

private:
    QString m_folder;
    QStringList m_names;
};

} // namespace

QString VCardImport::summary(const QString& fileName) const
{
    if (!error.isEmpty())
        return fileName + u": "_s + error;
    if (cancelled)
        return fileName + u": the import was cancelled; nothing was imported."_s;
    QString text = u"%1: %2 address(es) imported"_s.arg(fileName).arg(imported);
    if (!skipped.isEmpty())
        text += u", %1 skipped: "_s.arg(skipped.size()) + skipped.join(u"; "_s);
    if (!remarks.isEmpty())
        text += u". Left out: "_s + remarks.join(u"; "_s);
    return text + u'.';
}

VCardImport importVCardFile(
    Database& db, const QString& pictureFolder, const QString& path, const VCardProgress& progress)
{
    const FileBytes file = readRegularFile(path, MaxVCardFileSize, u"a vCard file"_s);
    if (!file.ok()) {
        VCardImport result;
        result.error = u"The file "_s + file.reason; // the summary names the file
        return result;
    }
    return importVCards(db, pictureFolder, file.bytes, progress);
}

VCardImport importVCards(Database& db, const QString& pictureFolder, const QByteArray& bytes,
    const VCardProgress& progress)
{
    VCardImport result;
    if (bytes.size() > MaxVCardFileSize) {
        result.error = u"The file is larger than %1 MB and was not read."_s.arg(
            MaxVCardFileSize / (1024 * 1024));
        return result;
    }
    const VCardFile file = parseVCards(bytes);
    result.skipped = file.skipped;
    if (!file.error.isEmpty() || file.cards.empty()) {
        result.error = file.error.isEmpty() ? u"The file holds no complete vCard."_s : file.error;
        return result;
    }

    Transaction transaction(db);
    if (!transaction.isActive()) {
        result.error = db.lastError();
        return result;
    }
    WrittenPhotos written(pictureFolder);
    const int total = int(file.cards.size());
    for (int i = 0; i < total; ++i) {
        if (progress && !progress(i, total)) {
            result = {};
            result.cancelled = true;
            return result;
        }
        AddressFromCard address = addressFromCard(file.cards[std::size_t(i)]);
        const QString name = cardName(address.record, i + 1);
        for (const QString& problem : address.problems)
            result.remarks << name + u": "_s + problem;
        if (address.photo) {
            const PictureCopy placed = savePictureIntoFolder(
                address.photo->data, address.photo->fileName, pictureFolder);
            if (placed.result == PictureCopy::Result::Failed) {
                result.remarks << name
                        + u": its photo could not be written to the picture folder"_s;
            } else {
                if (placed.result == PictureCopy::Result::Copied)
                    written.add(placed.fileName);
                address.record[addresses().columnIndex(u"photo"_s)] = placed.fileName;
            }
        }
        const SaveResult saved = insertRecord(db, addresses(), address.record);
        if (!saved.ok) {
            result = {};
            result.error = name + u": "_s + saved.error;
            return result;
        }
        address.record[addresses().columnIndex(u"record"_s)] = saved.record;
        result.records.push_back(std::move(address.record));
    }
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
    written.keep();
    result.imported = total;
    return result;
}

VCardExport exportVCards(const Database& db, const QString& pictureFolder, QIODevice& out,
    VCardVersion version, const std::optional<QString>& category)
{
    VCardExport result;
    Statement st = category
        ? db.prepare(u"SELECT * FROM addresses WHERE category=? ORDER BY record"_s, {*category})
        : db.prepare(u"SELECT * FROM addresses ORDER BY record"_s);
    QList<int> columnOf; // catalogue column -> result column
    while (st.next()) {
        if (columnOf.isEmpty()) {
            const QStringList names = st.columnNames();
            for (const QString& column : addresses().columns)
                columnOf << int(names.indexOf(column));
        }
        RecordValues record = emptyRecord(addresses());
        for (qsizetype i = 0; i < columnOf.size(); ++i)
            if (columnOf[i] >= 0)
                record[i] = st.text(columnOf[i]);
        QByteArray photo;
        if (const QString name = record[addresses().columnIndex(u"photo"_s)]; !name.isEmpty()) {
            const QString file = QDir(pictureFolder).filePath(safePictureFileName(name));
            photo = readRegularFile(file, MaxPhotoFileSize, u"a photo"_s).bytes;
        }
        const QByteArray text = writeVCard(cardFromAddress(record, photo, version));
        if (out.write(text) != text.size()) {
            result.error = out.errorString();
            return result;
        }
        ++result.exported;
    }
    if (!st.isValid() || st.failed())
        result.error = st.errorText();
    return result;
}

VCardExport exportVCardFile(const Database& db, const QString& pictureFolder, const QString& path,
    VCardVersion version, const std::optional<QString>& category)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {0, file.errorString()};
    VCardExport result = exportVCards(db, pictureFolder, file, version, category);
    if (!result.error.isEmpty())
        return result;
    if (!file.commit())
        result.error = file.errorString();
    return result;
}

} // namespace quorvex
