// SPDX-License-Identifier: GPL-3.0-or-later
// Exported cards carry UIDs that a later import recognises: the same folder knows its own
// cards again, another folder takes them as new and keeps their UIDs.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/db/Schema.h"
#include "core/vcard/AddressCard.h"
#include "core/vcard/VCardParser.h"
#include "core/vcard/VCardText.h"
#include "core/vcard/VCardTransfer.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::TempFolder;

namespace {

// Moves address cards between databases as bytes and checks the summary line of each import, the
// stored columns and the UIDs. A Folder holds one database and wraps the calls, so a test adds
// records, exports them, and imports the bytes into the same Folder or another one. An import
// finds a known contact by its UID, or by name and first e-mail where the card has none, and
// KnownCards then decides whether that record is left alone or updated. The last test hands the
// exported cards to khard as an outside reader.
const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

// A data folder's database and address pictures.
struct Folder
{
    Folder() { EXPECT_TRUE(OpenSystemDatabase(db, dir.file("db.yvn")).ok); }

    QString pictures() const { return dir.file("pictures"); }
    QString count() { return db.scalar("SELECT count(*) FROM addresses"); }
    // A column name cannot be bound as an SQL parameter, so it is put into the text, while the
    // record number is bound.
    QString value(const QString& record, const char* column)
    {
        return db.scalar(
            QStringLiteral("SELECT %1 FROM addresses WHERE record=?").arg(column), {record});
    }
    // The list fills the four columns in order, and a shorter one leaves the rest as emptyRecord
    // made them: {"Bo", "Ng"} sets no e-mail and no company. Returns the new record's number as
    // text, ready for value().
    QString add(const QStringList& firstLastEmailCompany, const QString& notes = {})
    {
        RecordValues record = emptyRecord(addresses());
        const char* columns[] = {"first", "last", "email", "company"};
        for (int i = 0; i < firstLastEmailCompany.size(); ++i)
            record[addresses().columnIndex(QString::fromLatin1(columns[i]))]
                = firstLastEmailCompany[i];
        record[addresses().columnIndex("custom")] = "0";
        record[addresses().columnIndex("displayformat")] = "First Last";
        record[addresses().columnIndex("notes")] = notes;
        const SaveResult saved = insertRecord(db, addresses(), record);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }
    QByteArray exported()
    {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        const VCardExport result = exportVCards(db, pictures(), out, VCardVersion::V40);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return out.data();
    }
    // "f.vcf" is just the name shown in the summary; the cards come from memory. Known cards are
    // skipped unless the caller asks for an update.
    QString import(const QByteArray& cards, KnownCards known = KnownCards::Skip)
    {
        const VCardImport result = importVCards(db, pictures(), cards, {}, known);
        EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
        return result.summary("f.vcf");
    }

    // Declared before the database so that the database is destroyed, and its file closed, before
    // the folder goes.
    TempFolder dir;
    Database db;
};

// Collects the UIDs in card order and unescaped, so they compare directly with recordUid() and
// with the texts a test put in.
QStringList uidsOf(const QByteArray& cards)
{
    QStringList uids;
    for (const VCard& card : parseVCards(cards).cards)
        for (const VCardProperty& p : card.properties)
            if (p.name == "UID")
                uids << unescapeVCardText(p.value);
    return uids;
}

const QString RtfNote = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Met at \\b Ikea\\b0\\par}";

} // namespace

TEST(VCardReimport, AFolderKnowsItsOwnCardsAndAnotherFolderAddsThemAll)
{
    Folder home;
    const QString ann = home.add({"Ann", "Lee", "ann@example.org"}, RtfNote);
    home.add({"Bo", "Ng"});
    home.add({"", "", "", "Acme, Inc."});
    const QByteArray cards = home.exported();
    const QStringList uids = uidsOf(cards);
    ASSERT_EQ(uids.size(), 3);
    EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), 3);
    // An address added here has no UID from outside, so it gets one worked out from the database's
    // identity, the record kind and the record number.
    EXPECT_EQ(uids[0], recordUid(databaseIdentity(home.db), RecordKind::Address, ann.toLongLong()));
    EXPECT_EQ(home.exported(), cards); // the same UIDs every time

    EXPECT_EQ(home.import(cards), "f.vcf: 0 new, 3 already present, 0 updated.");
    // An update that finds nothing different counts as already present, not as updated.
    EXPECT_EQ(
        home.import(cards, KnownCards::Update), "f.vcf: 0 new, 3 already present, 0 updated.");
    EXPECT_EQ(home.count(), "3");

    // Another folder adds every card and gives them back under the same UIDs, so the first
    // folder knows them again.
    Folder office;
    EXPECT_EQ(office.import(cards), "f.vcf: 3 new, 0 already present, 0 updated.");
    EXPECT_EQ(office.import(cards), "f.vcf: 0 new, 3 already present, 0 updated.");
    // Compares the note without its closing brace, so text added at the end, inside the RTF
    // document, does not fail the check.
    EXPECT_TRUE(office.value("1", "notes").startsWith(RtfNote.chopped(1))); // still RTF
    const QByteArray fromOffice = office.exported();
    EXPECT_EQ(uidsOf(fromOffice), uids);
    EXPECT_EQ(home.import(fromOffice), "f.vcf: 0 new, 3 already present, 0 updated.");
    EXPECT_EQ(home.count(), "3");
}

TEST(VCardReimport, UpdateExistingReplacesOnlyTheFieldsTheCardHolds)
{
    Folder home;
    const QString ann = home.add({"Ann", "Lee", "ann@example.org", "Acme"}, "Likes tea");
    // add() fills only the first four columns and the note, so the home page is set directly.
    ASSERT_TRUE(home.db.exec("UPDATE addresses SET homepage='https://ann.example' "
                             "WHERE record=?",
        {ann}));
    const QString uid = recordUid(databaseIdentity(home.db), RecordKind::Address, ann.toLongLong());
    // The card holds a new e-mail and a telephone number, and no company, page or note.
    const QByteArray changed = "BEGIN:VCARD\r\nVERSION:4.0\r\nUID:" + uid.toUtf8()
        + "\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\nEMAIL:ann@new.example\r\n"
          "TEL;TYPE=cell:0400 111 222\r\nEND:VCARD\r\n";

    // By default a known card changes nothing, even though its e-mail differs from the stored one.
    EXPECT_EQ(home.import(changed), "f.vcf: 0 new, 1 already present, 0 updated.");
    EXPECT_EQ(home.value(ann, "email"), "ann@example.org");

    EXPECT_EQ(
        home.import(changed, KnownCards::Update), "f.vcf: 0 new, 0 already present, 1 updated.");
    EXPECT_EQ(home.count(), "1");
    EXPECT_EQ(home.value(ann, "email"), "ann@new.example");
    EXPECT_EQ(home.value(ann, "mobile"), "0400 111 222");
    // Company, home page and note are not in the card, and a missing field must not empty the
    // stored one. The first name is in the card with the same value.
    for (const auto& [column, kept] :
        {std::pair{"company", "Acme"}, std::pair{"homepage", "https://ann.example"},
            std::pair{"notes", "Likes tea"}, std::pair{"first", "Ann"}})
        EXPECT_EQ(home.value(ann, column), kept) << column;
    // The first update already stored these values, so the same card now has nothing left to
    // change.
    EXPECT_EQ(
        home.import(changed, KnownCards::Update), "f.vcf: 0 new, 1 already present, 0 updated.");

    // Without a UID a card is known by its name and first e-mail, both exactly.
    const QByteArray sameName = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann Lee\r\nN:Lee;Ann;;;\r\n"
                                "EMAIL:ann@new.example\r\nORG:Acme Two\r\nEND:VCARD\r\n";
    EXPECT_EQ(
        home.import(sameName, KnownCards::Update), "f.vcf: 0 new, 0 already present, 1 updated.");
    EXPECT_EQ(home.value(ann, "company"), "Acme Two");
    // The name is the same but the e-mail is not, and that is enough to make a second record.
    EXPECT_EQ(home.import(QByteArray(sameName).replace("ann@new", "ann@other")),
        "f.vcf: 1 new, 0 already present, 0 updated.");
    EXPECT_EQ(home.count(), "2");
}

TEST(VCardReimport, ForeignUidsAreKeptAsTheyCameAndOneFileNeverGivesOneUidTwice)
{
    // Commas and semicolons have a meaning in vCard values and must survive escaping both ways.
    // The spaces at the two ends are not kept, which is why the export is compared with the
    // trimmed text.
    const QString spaced = " \"quoted\" uid, with; spaces ";
    const QString long500(500, 'u');
    Folder home;
    QByteArray cards;
    for (const auto& [name, uid] :
        {std::pair{"One", spaced}, std::pair{"Two", long500}, std::pair{"Again", long500}})
        cards += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:" + QByteArray(name)
            + "\r\nUID:" + escapeVCardText(uid).toUtf8() + "\r\nEND:VCARD\r\n";
    // The second card with a UID already in the file is the same contact.
    EXPECT_EQ(home.import(cards), "f.vcf: 2 new, 1 already present, 0 updated.");
    // The two cards that share a UID both lead to the one record that has it, so all three count
    // as present though only two were stored.
    EXPECT_EQ(home.import(cards), "f.vcf: 0 new, 3 already present, 0 updated.");
    EXPECT_EQ(uidsOf(home.exported()), QStringList({spaced.trimmed(), long500}));

    // Two addresses that kept one UID (imported twice before UIDs were known): only the
    // first goes out under it.
    home.add({"Three"}, "UID:" + long500);
    const QStringList uids = uidsOf(home.exported());
    ASSERT_EQ(uids.size(), 3);
    // Records go out in the order they were added, so the older holder of the UID keeps it.
    EXPECT_EQ(uids[1], long500);
    // The two imported records are 1 and 2, so the one added by hand is 3 and falls back to the
    // UID made from its own number.
    EXPECT_EQ(uids[2], recordUid(databaseIdentity(home.db), RecordKind::Address, 3));
}

TEST(VCardReimport, KhardListsEveryExportedCard)
{
    if (!QFileInfo("/usr/bin/khard").isExecutable())
        GTEST_SKIP() << "khard is not installed";
    Folder home;
    home.add({"Ann", "Lee", "ann@example.org"}, RtfNote);
    home.add({"Bo", "Ng"});
    home.add({"", "", "", "Acme, Inc."});
    const QByteArray cards = home.exported();
    // khard reads one card per file.
    ASSERT_TRUE(QDir().mkpath(home.dir.file("book")));
    int n = 0;
    const QByteArray end = "END:VCARD\r\n";
    // Cuts the export behind each END:VCARD line, and the next card starts right there. The loop
    // ends when indexOf finds no further end and gives -1.
    for (qsizetype start = 0, stop; (stop = cards.indexOf(end, start)) >= 0;
         start = stop + end.size())
        ASSERT_TRUE(test::writeFile(home.dir.file(QString("book/%1.vcf").arg(++n)),
            cards.mid(start, stop + end.size() - start)));
    // A wrong split would otherwise show up only as a confusing difference in khard's list.
    ASSERT_EQ(n, 3);
    ASSERT_TRUE(test::writeFile(home.dir.file("khard.conf"),
        "[addressbooks]\n[[book]]\npath = " + home.dir.file("book").toUtf8() + "\n"));
    QProcess khard;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Keeps whatever khard looks up under HOME inside the test's folder and away from the user's
    // own files.
    env.insert("HOME", home.dir.path());
    khard.setProcessEnvironment(env);
    khard.start("/usr/bin/khard", {"-c", home.dir.file("khard.conf"), "list", "--parsable"});
    ASSERT_TRUE(khard.waitForFinished(60000));
    const QString err = QString::fromUtf8(khard.readAllStandardError());
    EXPECT_EQ(khard.exitCode(), 0) << err.toStdString();
    // An exit code of 0 does not rule out a complaint about a card's UID, so the error text is
    // searched as well.
    EXPECT_FALSE(err.contains("UID")) << err.toStdString();
    QStringList listed;
    // Each line holds fields separated by tabs, with the UID first; the split leaves an empty text
    // after the last line end, which is passed over.
    for (const QString& line : QString::fromUtf8(khard.readAllStandardOutput()).split('\n'))
        if (!line.isEmpty())
            listed << line.section('\t', 0, 0);
    // khard lists in an order of its own, so both sides are sorted before they are compared.
    listed.sort();
    QStringList uids = uidsOf(cards);
    uids.sort();
    EXPECT_EQ(listed, uids);
}
